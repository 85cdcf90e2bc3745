#!/bin/sh
# Installs the Debian 12 packages Kelvane builds and tests with, when missing.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev qt6-base-dev-tools qt6-svg-dev zlib1g-dev xvfb xauth fonts-dejavu-core fonts-liberation clang-format \
dpkg-dev file xdg-utils desktop-file-utils shared-mime-info libfile-mimeinfo-perl slurm-wlm munge \
pybind11-dev python3-dev python3-numpy python3-pandas python3-pytest python3-distributed \
python3-setuptools python3-wheel python3-pip python3-venv"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
