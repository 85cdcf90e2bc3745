#!/bin/sh
# OnDisplay.sh WORK PROGRAM.exe [ARGS...]: runs a Windows program under Wine
# on a virtual display, in a Wine prefix of its own under WORK.
set -e
work="$1"
shift
. "$(dirname "$0")/WinePrefix.sh"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@" || status=$?
wineserver -w
exit $status
