#!/bin/sh
# InstallerUnderWine.sh KELVANE.msi TRIAL WORK: the installer as a Windows user
# meets it, in a Wine prefix made afresh under WORK. msiexec installs it
# quietly; the window starts from its Start-menu shortcut and kelvane-cli.exe
# from the installed folder, and neither writes anything there; the trial
# opened by its file association starts the window, whose desktop output file
# holds the installed command line's bytes; msiexec removes every file, the
# shortcut and the association.
set -e
msi="$1" trial="$2" work="$3"
rm -rf "$work"
. "$(dirname "$0")/WinePrefix.sh"
mkdir -p "$work/trials"
cp "$trial" "$work/trials/walk.c3d"
installed="$WINEPREFIX/drive_c/Program Files/Kelvane"
window_exe='C:\Program Files\Kelvane\kelvane.exe'
fail() { echo "$1"; [ -f "$work/window.err" ] && cat "$work/window.err"; exit 1; }
listing() { find "$installed" -printf '%P %s %T@\n' | sort; }
# A window program on a display of its own, in a Wine server of its own: the
# one that ran the programs without a display must end first.
on_display() {
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'wine "$@"; s=$?; wineserver -w; exit $s' sh "$@" > "$work/window.err" 2>&1
}

wine msiexec /i "$msi" /qn || fail "msiexec /i ended with status $?"
wineserver -w
for program in kelvane.exe kelvane-cli.exe; do
  [ -f "$installed/$program" ] || fail "$program is not installed"
done
listing > "$work/installed.txt"

shortcut="$(find "$WINEPREFIX/drive_c" -name Kelvane.lnk)"
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
grep -q -a -F "$window_exe" "$shortcut" || fail "the shortcut does not start $window_exe"
KELVANE_SCREENSHOT="$work/shortcut.png" KELVANE_QUIT_AFTER_LOAD=1 on_display start /wait /unix "$shortcut" ||
  fail "the window started from its shortcut ended with status $?"
[ -s "$work/shortcut.png" ] || fail "the window started from its shortcut showed nothing"

wine "C:\\Program Files\\Kelvane\\kelvane-cli.exe" events "$work/trials/walk.c3d" > "$work/cli.out" ||
  fail "the installed kelvane-cli.exe ended with status $?"
[ -s "$work/cli.out" ] || fail "the installed kelvane-cli.exe wrote nothing"

wine reg query 'HKCR\.c3d' /ve | grep -q -F Kelvane.c3d || fail "no .c3d association"
wine reg query 'HKCR\Kelvane.c3d\shell\open\command' /ve | grep -q -F "\"$window_exe\" \"%1\"" ||
  fail "the association does not open the window"
desktop="$HOME/Desktop/Kelvane_Output.txt"
rm -f "$desktop"
KELVANE_CLICK=cmdShowStrikeOffEvents KELVANE_QUIT_AFTER_LOAD=1 on_display start /wait /unix "$work/trials/walk.c3d" ||
  fail "the window opened by the association ended with status $?"
[ -f "$desktop" ] || fail "the trial opened by its association wrote no desktop output file"
cmp "$desktop" "$work/cli.out" || fail "the window's desktop output file differs from the command line's"

listing | cmp -s - "$work/installed.txt" || { listing | diff "$work/installed.txt" - ; fail "the programs wrote beside them"; }

wine msiexec /x "$msi" /qn || fail "msiexec /x ended with status $?"
wineserver -w
[ ! -e "$installed" ] || { find "$installed"; fail "files are left in Program Files"; }
[ -z "$(find "$WINEPREFIX/drive_c" -name Kelvane.lnk)" ] || fail "the shortcut is left"
for key in 'HKCR\.c3d' 'HKCR\Kelvane.c3d' 'HKLM\Software\Kelvane'; do
  ! wine reg query "$key" > /dev/null 2>&1 || fail "the registry key $key is left"
done
echo "installed $(echo $(cut -d' ' -f1 "$work/installed.txt")), used from its shortcut and association, removed"
