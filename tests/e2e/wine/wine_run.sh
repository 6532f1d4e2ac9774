#!/usr/bin/env bash
# Runs one Windows program under Wine, as CTest's cross-compiling emulator: bounded in
# time, no standard input, and its output written to a file first, so that no Wine
# service started meanwhile can hold CTest's pipe open. The program's exit code is ours.
set -u
out=$(mktemp "${TMPDIR:-/tmp}/korvane-wine-run.XXXXXX")
timeout -k 10 "${KORVANE_WINE_TIMEOUT:-300}" wine "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
