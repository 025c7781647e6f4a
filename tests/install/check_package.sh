#!/usr/bin/env bash
# Builds the Debian package, installs it system-wide with apt-get, runs it, and removes it again.
# It changes the system, so it runs only as root where SKYHOP_PACKAGE_TEST=1 says the machine may
# be changed (.ci/run sets it on its fresh machine) and no skyhop package is installed already;
# elsewhere it is skipped (exit 77).
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ] || [ "${SKYHOP_PACKAGE_TEST:-}" != 1 ]; then
  echo "check_package: skipped; it installs a package system-wide, so it runs only as root with SKYHOP_PACKAGE_TEST=1"
  exit 77
fi
if dpkg-query -W -f='${Status}' skyhop 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: skipped; a skyhop package is installed on this machine already"
  exit 77
fi
work=$(mktemp -d)
cleanup() {
  apt-get remove -y -qq skyhop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/skyhop_*.deb)
dpkg-deb -f "$deb" Depends
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
cd /
version=$(skyhop --version)
echo "$version"
[ "$version" = "skyhop $(dpkg-deb -f "$deb" Version)" ] || { echo "check_package: --version says '$version'" >&2; exit 1; }
