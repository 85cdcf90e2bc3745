#!/bin/sh
# PlotWindowUnderWine.sh KELVANE_EXE PROBE_EXE WORK [TRIAL LABEL]: starts the
# Win32 window under Wine on a virtual display with a trial on its command
# line, opens LABEL's plot per stride by KELVANE_PLOT and takes the pictures
# of both windows. Without TRIAL, the probe writes the trial whose curves are
# known and then reads the plot window's picture of LKneeAngles for the mean
# lines and the band; a second run with KELVANE_NORMS must add the grey band
# of the normal data.
set -e
exe="$1" probe="$2" work="$3" trial="$4" label="${5:-LKneeAngles}"
. "$(dirname "$0")/WinePrefix.sh"
mkdir -p "$work/program"
cp "$exe" "$work/program/kelvane.exe"
# The marker beside the program keeps the start-up self-configuration out.
: > "$work/program/kelvane.exe.manifest1"
if [ -n "$trial" ]; then
  cp "$trial" "$work/program/walk.c3d"
else
  wine "$probe" --write-trial "$work/program/walk.c3d"
  wineserver -w  # a window must not start on the server of a program without a display
fi
rm -f "$work/window.png" "$work/window-plot.png"

KELVANE_PLOT="$label:normalized" KELVANE_SCREENSHOT="$work/window.png" KELVANE_QUIT_AFTER_LOAD=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$work/program/kelvane.exe" "$work/program/walk.c3d" \
  > "$work/window.err" 2>&1 || { echo "kelvane.exe ended with status $?"; cat "$work/window.err"; exit 1; }
[ -f "$work/window.png" ] || { echo "no picture of the main window"; cat "$work/window.err"; exit 1; }
[ -f "$work/window-plot.png" ] || { echo "no picture of the plot window"; cat "$work/window.err"; exit 1; }
status=0
if [ -z "$trial" ]; then
  wine "$probe" --probe "$work/window-plot.png" || status=$?
  wine "$probe" --write-norms "$work/program/norms.csv"
  wineserver -w
  rm -f "$work/norms.png" "$work/norms-plot.png"
  KELVANE_NORMS="$work/program/norms.csv" KELVANE_PLOT="$label:normalized" KELVANE_SCREENSHOT="$work/norms.png" \
    KELVANE_QUIT_AFTER_LOAD=1 xvfb-run -a -s "-screen 0 1280x1024x24" wine "$work/program/kelvane.exe" \
    "$work/program/walk.c3d" > "$work/norms.err" 2>&1 || { echo "kelvane.exe ended with status $?"; cat "$work/norms.err"; exit 1; }
  if grep -q "normal data" "$work/norms.err"; then echo "the run with KELVANE_NORMS told:"; cat "$work/norms.err"; status=1; fi
  wine "$probe" --probe-norms "$work/window-plot.png" "$work/norms-plot.png" || status=$?
fi
wineserver -w
exit $status
