#!/bin/sh
# NonAsciiLabelAgainstLinux.sh LINUX_CLI WINDOWS_CLI TRIAL: a point label that
# holds a Latin-1 byte ("LKn\351eAngles", é), named on each system's command
# line as its user types it: the byte itself to the Linux program, UTF-8 (which
# Wine hands over as UTF-16) to the Windows one. Every command that takes a
# label gives the same standard output, standard error, exit status and
# picture; so do a name in other letter case, one that misses, and one beyond
# Latin-1. Prints each difference; status 1 then.
set -u
linux=$1 windows=$2 trial=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The trial with its first LKneeAngles (in POINT:LABELS, 13 characters wide) renamed.
file="$work/walk.c3d"
cp "$trial" "$file"
at=$(grep -obUa LKneeAngles "$file" | head -n 1 | cut -d: -f1)
printf 'LKn\351eAngles' | dd of="$file" bs=1 seek="$at" conv=notrunc 2>/dev/null
"$linux" labels "$file" | grep -q -a "$(printf '005  LKn\351eAngles\r')" || { echo "the label was not renamed"; exit 1; }

# both ARGUMENTS: runs each program with the arguments, shell words in which
# "$label" stands for the name as that program's user types it.
both() {
  for side in linux windows; do
    rm -f "$work/picture.svg"
    if [ $side = linux ]; then
      label=$linux_name
      eval "\"\$linux\" $1" >"$work/$side.out" 2>"$work/$side.err"
    else
      label=$windows_name
      eval "LC_ALL=C.UTF-8 wine \"\$windows\" $1" >"$work/$side.out" 2>"$work/$side.err"
    fi
    echo $? >>"$work/$side.out"
    [ -f "$work/picture.svg" ] && mv "$work/picture.svg" "$work/$side.svg"
  done
  for part in out err svg; do
    if [ -e "$work/linux.$part" ] || [ -e "$work/windows.$part" ]; then
      what="std$part or status"
      [ $part = svg ] && what="the picture"
      cmp -s "$work/linux.$part" "$work/windows.$part" || { echo "$what differs: $1 [$windows_name]"; failed=1; }
    fi
  done
  rm -f "$work/linux.svg" "$work/windows.svg"
}

# The name as the file holds it, in other letter case, with É for é (a miss), and Ω (beyond Latin-1).
for names in "LKn\351eAngles LKn\303\251eAngles" "lkn\351eangles lkn\303\251eangles" \
             "LKn\311eAngles LKn\303\211eAngles" "\316\251 \316\251"; do
  set -- $(printf "$names")
  linux_name=$1 windows_name=$2
  both 'points "$file" "$label"'
  both 'points "$file" "$label" --events'
  both 'normalized "$file" "$label"'
  both 'csv points "$file" --label "$label"'
  both 'plot "$file" "$label" -o "$work/picture.svg"'
done
# The name is found at all: the first case gives the label's curve.
"$linux" points "$file" "$(printf 'LKn\351eAngles')" >/dev/null || { echo "the Linux program does not find the label"; failed=1; }
exit $failed
