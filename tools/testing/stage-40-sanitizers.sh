# AddressSanitizer + UndefinedBehaviorSanitizer: the simulator build (preset "asan") and
# every CTest test of it (unit, scenario, bad-input, storm); then the fuzz targets under
# clang's sanitizers, each replaying its committed corpus. Prints how long each part took.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)
start=$(date +%s)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
built=$(date +%s)
ctest --preset asan -j"$jobs" -LE e2e
tested=$(date +%s)

# The seeds and every regression input of the fuzz targets, run once each (no fuzzing).
fuzz_build=$PWD/build/fuzz-replay
if [ ! -f "$fuzz_build/CMakeCache.txt" ]; then
  cmake -S . -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVANE_FUZZ=ON -DKORVANE_BUILD_TESTS=ON -DKORVANE_BACKEND=none -DKORVANE_WERROR=ON >/dev/null
fi
cmake --build "$fuzz_build" -j"$jobs" --target fuzz_targets >/dev/null
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  mapfile -t inputs < <(find "$corpus" -type f | sort)
  if ! timeout 300 "$fuzz_build/tests/fuzz/$target" "${inputs[@]}" >"$fuzz_build/$target.replay.log" 2>&1; then
    tail -n 40 "$fuzz_build/$target.replay.log"
    echo "fuzz target $target failed on its corpus"
    exit 1
  fi
  echo "fuzz corpus $target: ${#inputs[@]} inputs ok"
done
done_at=$(date +%s)
echo "sanitizer stage: build $(( built - start )) s, tests $(( tested - built )) s, fuzz corpora $(( done_at - tested )) s, total $(( done_at - start )) s"
