# Installs the Debian packages the typing-cost scripts read from, and tells their versions.
# Only packages that are missing are installed; the package lists are refreshed only when an
# install fails, since a stale list is the usual reason for a missing package.

import os
import subprocess
import sys

INSTALL = ["apt-get", "install", "-y", "-o", "DPkg::Lock::Timeout=300", "--no-install-recommends"]


def isInstalled(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.strip() == "install ok installed"


def version(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "?"


def ensureInstalled(packages):
    missing = [p for p in packages if not isInstalled(p)]
    if not missing:
        return
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    # apt-get's progress goes to stderr so that stdout stays the scripts' own report.
    quiet = {"stdout": sys.stderr, "env": env, "timeout": 1800}
    if subprocess.run(INSTALL + missing, **quiet).returncode != 0:
        subprocess.run(["apt-get", "update"], **quiet)
        subprocess.run(INSTALL + missing, check=True, **quiet)
    still = [p for p in missing if not isInstalled(p)]
    if still:
        sys.exit("could not install: " + " ".join(still))
