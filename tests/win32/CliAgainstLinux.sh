#!/bin/sh
# CliAgainstLinux.sh LINUX_CLI WINDOWS_CLI FILE: runs every command of the command
# line on the file with the Linux program and with the Windows program under
# Wine, and compares standard output, standard error and exit status byte for
# byte, and the GCD files and SVG and PDF pictures each writes. Prints each
# difference; status 1 then.
set -u
linux=$1 windows=$2 file=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

both() {
  "$linux" "$@" >"$work/linux.out" 2>"$work/linux.err"
  echo $? >"$work/linux.status"
  wine "$windows" "$@" >"$work/windows.out" 2>"$work/windows.err"
  echo $? >"$work/windows.status"
  for part in out err status; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      echo "std$part differs: kelvane-cli $*"
      failed=1
    fi
  done
}

# The first point and analog labels, as the listings show them.
point=$("$linux" labels "$file" 2>/dev/null | head -n 1 | cut -c6- | tr -d '\r')
analog=$("$linux" param "$file" ANALOG LABELS 2>/dev/null | sed -n "3s/^[^']*'\(.*\)'.*/\1/p" | sed 's/ *$//')

for command in header param-header groups all-params labels events measures; do both "$command" "$file"; done
both group "$file" POINT
both param "$file" POINT LABELS
both points "$file" "$point"
both points "$file" "$point" --events
both analog "$file" "$analog" --events
both normalized "$file" "$point"
both --help
[ -n "$point" ] && both csv points "$file" --label "$point" && both csv normalized "$file" --label "$point"
[ -n "$analog" ] && both csv analog "$file" --label "$analog"
for table in measures events; do both csv "$table" "$file"; done

# The pictures our own writers make, under the same name by each program in turn.
picture() {
  ext=$1
  shift
  for side in linux windows; do
    if [ $side = linux ]; then
      "$linux" "$@" -o "$work/picture.$ext" >"$work/$side.pic.out" 2>"$work/$side.pic.err"
    else
      wine "$windows" "$@" -o "$work/picture.$ext" >"$work/$side.pic.out" 2>"$work/$side.pic.err"
    fi
    echo $? >>"$work/$side.pic.out"
    mv "$work/picture.$ext" "$work/$side.picture.$ext" 2>/dev/null
  done
  for part in out err; do
    cmp -s "$work/linux.pic.$part" "$work/windows.pic.$part" || { echo "std$part or status differs: $*"; failed=1; }
  done
  if [ -e "$work/linux.picture.$ext" ] || [ -e "$work/windows.picture.$ext" ]; then
    cmp -s "$work/linux.picture.$ext" "$work/windows.picture.$ext" || { echo "the $ext picture differs: $*"; failed=1; }
  fi
  rm -f "$work/linux.picture.$ext" "$work/windows.picture.$ext"
}
if [ -n "$point" ]; then
  picture svg plot "$file" "$point" --size 900x600
  picture pdf plot "$file" "$point" --normalized
fi
[ -n "$analog" ] && picture svg plot "$file" "$analog"
picture pdf report "$file"

# The GCD files, written beside the same copy of the trial by each program in turn.
mkdir "$work/trial" "$work/linux" "$work/windows"
copy="$work/trial/$(basename "$file")"
cp "$file" "$copy"
for side in linux windows; do
  if [ $side = linux ]; then
    "$linux" gcd "$copy" >"$work/$side.gcd.out" 2>"$work/$side.gcd.err"
  else
    wine "$windows" gcd "$copy" >"$work/$side.gcd.out" 2>"$work/$side.gcd.err"
  fi
  echo $? >>"$work/$side.gcd.out"
  find "$work/trial" -name '*.gcd' -exec mv {} "$work/$side/" \;
done
for part in out err; do
  cmp -s "$work/linux.gcd.$part" "$work/windows.gcd.$part" || { echo "gcd std$part or status differs"; failed=1; }
done
diff -r "$work/linux" "$work/windows" >/dev/null || { echo "the GCD files differ"; failed=1; }
exit $failed
