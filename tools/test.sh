#!/bin/sh
# Checks the format, then builds and runs every test three times: a normal build (whose Debian package is
# then installed, tried and removed again, and whose command line then runs the README's Slurm job array on a
# one-node Slurm of this machine), one under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows
# build under Wine, whose command line must give the normal build's bytes. Every build treats warnings as errors.
set -e
cd "$(dirname "$0")/.."
tools/setup-debian.sh
tools/format-check.sh
export QT_QPA_PLATFORM=offscreen
tools/build.sh build -DKELVANE_WERROR=ON
(cd build && ctest --output-on-failure -j "$(nproc)")
tools/test-package.sh
tools/test-slurm.sh build
tools/build.sh build-asan -DKELVANE_SANITIZE=ON -DKELVANE_WERROR=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$(nproc)")
tools/build-windows.sh build-windows -DKELVANE_WERROR=ON -DKELVANE_LINUX_CLI="$(pwd)/build/cli/kelvane-cli"
# Wine now and then fails to start a process when the machine is busy: a test
# that fails under it runs once more, and a real difference fails both times.
(cd build-windows && ctest --output-on-failure --repeat until-pass:2 -j "$(nproc)")
