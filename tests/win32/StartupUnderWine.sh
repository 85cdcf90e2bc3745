#!/bin/sh
# StartupUnderWine.sh HOST MANIFEST FOLDER DEPENDENCY...: the start-up chain
# with real Windows processes. The host, alone in an empty folder as
# kelvane.exe, writes its files, hands over to its repair copy, which puts the
# program back and starts it; then everything lies there as carried, and a
# second start hands over nothing. The script among them makes the program
# open .c3d files.
set -u
host="$1"; manifest="$2"; folder="$3"
shift 3
rm -rf "$folder" && mkdir -p "$folder" && cp "$host" "$folder/kelvane.exe" || exit 1
cd "$folder" || exit 1
export KELVANE_WAIT_SCALE=0.01
fail() { echo "FAIL: $*"; ls -lR; exit 1; }

wine kelvane.exe > first.txt 2>&1
grep -q "^kelvane.exe: end" first.txt || fail "the first start did not hand over: $(cat first.txt)"
# The chain goes on in processes of its own: wait for the repair copy to go.
tries=0
while [ -e kelvane_Fix.exe ] || [ ! -e kelvane.exe ]; do
  tries=$((tries + 1))
  [ "$tries" -gt 600 ] && fail "the repair copy is still there"
  sleep 0.1
done

cmp kelvane.exe "$host" || fail "the program file is not the carried program"
cmp kelvane.exe.manifest "$manifest" || fail "the manifest differs from the carried one"
for file in "$@"; do
  cmp "Dependencies/$(basename "$file")" "$file" || fail "Dependencies/$(basename "$file") differs"
done
[ "$(ls Dependencies | wc -l)" -eq $# ] || fail "Dependencies holds other files"

wine kelvane.exe > second.txt 2>&1
[ "$(tr -d "\r" < second.txt)" = "kelvane.exe: go on" ] || fail "the second start: $(cat second.txt)"
[ ! -e kelvane_Fix.exe ] || fail "the second start handed over"
wine cmd /c 'Dependencies\kelvane-c3d.cmd' || fail "the file-type script failed"
wine reg query 'HKCU\Software\Classes\Kelvane.c3d\shell\open\command' /ve | tr -d '\r' > command.txt
grep -qF 'startup-run\kelvane.exe" "%1"' command.txt || fail "the .c3d command: $(cat command.txt)"
echo "the chain ended with every file in place"
