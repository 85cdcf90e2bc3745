#!/bin/sh
# StartupUnderWine.sh HOST MANIFEST RESOURCE_DIR FOLDER: the start-up chain
# with real Windows processes. The host, alone in an empty folder as
# kelvane.exe, writes its files, hands over to its repair copy, which puts the
# program back and starts it; then everything lies there as carried, and a
# second start hands over nothing.
set -u
host="$1"; manifest="$2"; resources="$3"; folder="$4"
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
for file in "$resources"/*; do
  cmp "Dependencies/$(basename "$file")" "$file" || fail "Dependencies/$(basename "$file") differs"
done
[ "$(ls Dependencies | wc -l)" -eq "$(ls "$resources" | wc -l)" ] || fail "Dependencies holds other files"

wine kelvane.exe > second.txt 2>&1
[ "$(tr -d "\r" < second.txt)" = "kelvane.exe: go on" ] || fail "the second start: $(cat second.txt)"
[ ! -e kelvane_Fix.exe ] || fail "the second start handed over"
echo "the chain ended with every file in place"
