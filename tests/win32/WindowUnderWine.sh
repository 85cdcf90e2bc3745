#!/bin/sh
# WindowUnderWine.sh KELVANE_EXE KELVANE_CLI_EXE TRIAL WORK: starts the Win32
# window under Wine on a virtual display with the trial on its command line,
# clicks "Show Strike/Off Events" and takes a picture of the window. The
# desktop is a folder whose name no 8-bit code page holds (a user "Müller",
# a synced "Université" desktop, an omega), pointed at through the shell's
# folder in the registry; the trial lies in a folder with two blanks in its
# name. The desktop output file must hold the command line's bytes for the same report,
# and the picture must be a PNG of the window's size.
set -e
exe="$1" cli="$2" trial="$3" work="$4"
. "$(dirname "$0")/WinePrefix.sh"
mkdir -p "$work/program/my  trials"
cp "$exe" "$work/program/kelvane.exe"
# The marker beside the program keeps the start-up self-configuration out.
: > "$work/program/kelvane.exe.manifest1"
cp "$trial" "$work/program/my  trials/walk.c3d"
desktop="$work/home/M\303\274ller \316\251 Universit\303\251/Desktop"
desktop="$(printf "$desktop")"
mkdir -p "$desktop"
LC_ALL=C.UTF-8 wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Desktop \
  /t REG_EXPAND_SZ /d "$(LC_ALL=C.UTF-8 winepath -w "$desktop")" /f > /dev/null
wineserver -w
rm -f "$desktop/Kelvane_Output.txt" "$work/window.png"
KELVANE_CLICK=cmdShowStrikeOffEvents KELVANE_SCREENSHOT="$work/window.png" KELVANE_QUIT_AFTER_LOAD=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$work/program/kelvane.exe" "$work/program/my  trials/walk.c3d" \
  > "$work/window.err" 2>&1 || { echo "kelvane.exe ended with status $?"; cat "$work/window.err"; exit 1; }

wine "$cli" events "$work/program/my  trials/walk.c3d" > "$work/cli.out"
wineserver -w
[ -s "$work/cli.out" ] || { echo "the command line wrote nothing"; exit 1; }
[ -f "$desktop/Kelvane_Output.txt" ] || { echo "no output file on the desktop"; cat "$work/window.err"; exit 1; }
cmp "$desktop/Kelvane_Output.txt" "$work/cli.out" || { echo "the desktop output file differs from the command line"; exit 1; }

signature="$(od -An -tx1 -N8 "$work/window.png" | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || { echo "window.png is no PNG"; exit 1; }
# Width and height from the header chunk: at least the client area's design size at 96 dpi.
width=$(( $(od -An -tu1 -j16 -N4 "$work/window.png" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}') ))
height=$(( $(od -An -tu1 -j20 -N4 "$work/window.png" | awk '{print ($1*16777216)+($2*65536)+($3*256)+$4}') ))
[ "$width" -ge 957 ] && [ "$height" -ge 769 ] || { echo "window.png is ${width}x${height}"; exit 1; }
echo "window.png: ${width}x${height}, desktop output: $(wc -c < "$desktop/Kelvane_Output.txt") bytes"
