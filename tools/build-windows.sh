#!/bin/sh
# tools/build-windows.sh [--programs] [DIR [cmake options...]]: cross-builds
# Kelvane for 64-bit Windows with MinGW-w64 into DIR (default build-windows),
# installing what is missing first. The programs land in
# DIR/cli/kelvane-cli.exe and DIR/app/kelvane.exe, the installer and the
# portable zip in DIR/kelvane-VERSION-x64.msi and .zip.
# With --programs only the two programs, the installer and the zip are built:
# no tests, no benchmarks, no Wine.
set -e
cd "$(dirname "$0")/.."
programs_only=""
if [ "$1" = "--programs" ]; then
  programs_only=1
  shift
fi
PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix wixl librsvg2-bin icoutils"
[ -z "$programs_only" ] && PACKAGES="$PACKAGES wine64 wine xvfb xauth googletest"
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
toolchain="-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKELVANE_GUI=OFF"
if [ -n "$programs_only" ]; then
  cmake -S . -B "$dir" -G Ninja $toolchain -DKELVANE_TESTS=OFF "$@" >/dev/null
  cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target kelvane kelvane-cli kelvane-installer
  exit 0
fi
tools/build.sh "$dir" $toolchain "$@"
# The tests' Wine prefix, made once (its first start takes a while) before tests run side by side in it.
if [ ! -f "$dir/wineprefix/system.reg" ]; then
  # wineboot returns before the prefix is complete; the server ends when it is.
  WINEPREFIX="$(pwd)/$dir/wineprefix" WINEDEBUG=-all sh -c 'wineboot --init && wineserver -w' 2>/dev/null
fi
