#!/bin/sh
# tools/package.sh [DIR]: builds DIR (default build) and makes the Debian package kelvane_<version>_<arch>.deb in
# it with CPack; prints the package's path. The package's dependencies come from dpkg-shlibdeps.
set -e
cd "$(dirname "$0")/.."
dir="${1:-build}"
tools/build.sh "$dir"
(cd "$dir" && rm -f kelvane_*.deb && cpack -G DEB >/dev/null)
ls "$(pwd)/$dir"/kelvane_*.deb
