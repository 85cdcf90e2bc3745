#!/bin/sh
# Builds Kelvane and opens the window on the bundled sample trial. Without a
# display it says so and prints the sample's event report with kelvane-cli.
set -e
cd "$(dirname "$0")/.."
tools/setup-debian.sh
tools/build.sh build
sample=samples/walk_sample.c3d
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ] || [ -n "$QT_QPA_PLATFORM" ]; then
  exec build/app/kelvane "$sample"
fi
echo "No display available: showing the sample's events with kelvane-cli instead of the window." >&2
exec build/cli/kelvane-cli events "$sample"
