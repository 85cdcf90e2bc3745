#!/bin/sh
# tools/build-windows.sh [DIR [cmake options...]]: cross-builds Kelvane for
# 64-bit Windows with MinGW-w64 into DIR (default build-windows), installing
# the compiler, Wine and Xvfb first when they are missing. The programs land
# in DIR/cli/kelvane-cli.exe and DIR/app/kelvane.exe.
set -e
cd "$(dirname "$0")/.."
PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix wine64 wine xvfb xauth googletest"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
dir="${1:-build-windows}"
[ $# -gt 0 ] && shift
tools/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKELVANE_GUI=OFF "$@"
# The tests' Wine prefix, made once (its first start takes a while) before tests run side by side in it.
if [ ! -f "$dir/wineprefix/system.reg" ]; then
  # wineboot returns before the prefix is complete; the server ends when it is.
  WINEPREFIX="$(pwd)/$dir/wineprefix" WINEDEBUG=-all sh -c 'wineboot --init && wineserver -w' 2>/dev/null
fi
