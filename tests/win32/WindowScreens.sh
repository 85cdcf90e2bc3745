#!/bin/sh
# WindowScreens.sh KELVANE_EXE TRIAL WORK: the Win32 window on three screens,
# a picture of each. Where the design fits (1280x1024 at 96 dpi) the window
# keeps its design size; at 1366x768 and at 150 % on 1920x1080 it is scaled
# down to fit the screen (fonts with it), filling its height; every picture is
# a compressed PNG, and every button's caption shows whole in it.
set -e
exe="$1" trial="$2" work="$3"
. "$(dirname "$0")/WinePrefix.sh"
mkdir -p "$work/program"
cp "$exe" "$work/program/kelvane.exe"
: > "$work/program/kelvane.exe.manifest1"
cp "$trial" "$work/program/walk.c3d"
png_number() { od -An -tu1 -j"$2" -N4 "$1" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}'; }
widths=""
for screen in 1280x1024:96 1366x768:96 1920x1080:144; do
  size="${screen%:*}" dpi="${screen#*:}"
  screen_width="${size%x*}" screen_height="${size#*x}"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  picture="$work/window-$size-$dpi.png"
  rm -f "$picture"
  KELVANE_SCREENSHOT="$picture" KELVANE_QUIT_AFTER_LOAD=1 \
    xvfb-run -a -s "-screen 0 ${size}x24" wine "$work/program/kelvane.exe" "$work/program/walk.c3d" \
    > "$work/window.err" 2>&1 || { echo "$screen: kelvane.exe ended with status $?"; cat "$work/window.err"; exit 1; }
  wineserver -w
  [ -s "$picture" ] || { echo "$screen: no picture"; cat "$work/window.err"; exit 1; }
  width=$(png_number "$picture" 16) height=$(png_number "$picture" 20)
  bytes=$(wc -c < "$picture")
  echo "$screen: window ${width}x${height}, picture $bytes bytes"
  [ "$width" -le "$screen_width" ] && [ "$height" -le "$screen_height" ] || { echo "$screen: the window does not fit"; exit 1; }
  [ "$bytes" -lt $((width * height * 3 / 10)) ] || { echo "$screen: the picture is not compressed"; exit 1; }
  python3 "$(dirname "$0")/CaptionsWhole.py" "$(dirname "$0")/../../app/window/WindowDesign.cpp" "$picture" ||
    { echo "$screen: a button's caption is cut off"; exit 1; }
  if [ "$size" = 1280x1024 ]; then
    # The client area's design size at 96 dpi, and no more than its frame around it.
    [ "$width" -ge 957 ] && [ "$height" -ge 769 ] && [ "$width" -le 1000 ] && [ "$height" -le 830 ] ||
      { echo "$screen: not the design size"; exit 1; }
  else
    # Scaled to fit, not further: the window fills the screen's height.
    [ "$height" -ge $((screen_height * 9 / 10)) ] || { echo "$screen: smaller than the screen needs"; exit 1; }
  fi
  widths="$widths $width"
done
# At 150 % the fitted window is still larger than the design at 100 %.
set -- $widths
[ "$3" -gt "$1" ] || { echo "the window at 150 % is not larger than at 100 %"; exit 1; }
