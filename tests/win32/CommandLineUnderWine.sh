#!/bin/sh
# CommandLineUnderWine.sh KELVANE_EXE KELVANE_CLI_EXE START_WITH_COMMAND_LINE_EXE TRIAL WORK:
# the window takes its whole command line as the path, as Windows hands it
# over: a trial in a folder with two blanks in a row, named unquoted, quoted,
# and with blanks around it, opens each time; the desktop output file of a
# click holds the command line's bytes for the same report.
set -e
exe="$1" cli="$2" starter="$3" trial="$4" work="$5"
. "$(dirname "$0")/WinePrefix.sh"
mkdir -p "$work/program" "$work/my  trials"
cp "$exe" "$work/program/kelvane.exe"
# The marker beside the program keeps the start-up self-configuration out.
: > "$work/program/kelvane.exe.manifest1"
cp "$trial" "$work/my  trials/walk.c3d"
wine "$cli" events "$work/my  trials/walk.c3d" > "$work/cli.out"
[ -s "$work/cli.out" ] || { echo "the command line wrote nothing"; exit 1; }
program="$(winepath -w "$work/program/kelvane.exe")"
path="$(winepath -w "$work/my  trials/walk.c3d")"
wineserver -w
desktop="$HOME/Desktop/Kelvane_Output.txt"
for line in "$program $path" "$program \"$path\"" "$program   $path  "; do
  rm -f "$desktop"
  KELVANE_CLICK=cmdShowStrikeOffEvents KELVANE_QUIT_AFTER_LOAD=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'wine "$@"; s=$?; wineserver -w; exit $s' sh "$starter" "$line" \
    > "$work/window.err" 2>&1 || { printf "%s: kelvane.exe ended with status $?\n" "[$line]"; cat "$work/window.err"; exit 1; }
  [ -f "$desktop" ] || { printf "%s: the trial did not open\n" "[$line]"; cat "$work/window.err"; exit 1; }
  cmp -s "$desktop" "$work/cli.out" || { printf "%s: the desktop output file differs from the command line\n" "[$line]"; exit 1; }
  printf "%s: opened\n" "[$line]"
done
