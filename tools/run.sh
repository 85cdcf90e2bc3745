#!/bin/sh
# Builds Kelvane and runs the main job on the bundled sample trial.
set -e
cd "$(dirname "$0")/.."
tools/setup-debian.sh
tools/build.sh build
exec build/cli/kelvane-cli header samples/walk_sample.c3d
