#!/bin/bash
# tools/race-truncation.sh [BUILD_DIR] [RUNS]: runs `kelvane-cli gcd` on a large walking trial (200 points x
# 30,000 frames, 64 analog channels, about 173 MB) while another process shortens the file at a random moment,
# RUNS times (default 100). Every run must end with status 0 (all read before the cut) or with status 1 and
# "The file changed while it was being read." on stderr; never by a signal, never with a temporary or a GCD file
# that is not whole. Prints how the runs ended.
set -u
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-100}"
cli="${KELVANE_CLI:-$build/cli/kelvane-cli}"  # another program to race, e.g. an older build
cmake --build "$build" --target kelvane-cli make_trial >/dev/null || exit 1
random() { echo $(((RANDOM << 15 | RANDOM) % $1)); }

work="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-race-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/tools/sample/make_trial" "$work/source.c3d" --frames 30000 --points 200 --analog-channels 64 >/dev/null ||
    exit 1
size=$(stat -c %s "$work/source.c3d")
# How long one run takes, so that the cuts fall all over it.
start=$(date +%s%N)
cp "$work/source.c3d" "$work/walk.c3d"
"$cli" gcd --yes-to-all "$work/walk.c3d" >/dev/null 2>&1
span_us=$((($(date +%s%N) - start) / 1000))

whole=0 changed=0 bad=0
for ((run = 1; run <= runs; run++)); do
    rm -f "$work"/walk*
    cp "$work/source.c3d" "$work/walk.c3d"
    "$cli" gcd --yes-to-all "$work/walk.c3d" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep "$(awk "BEGIN { print $(random "$span_us") / 1e6 }")"
    truncate -s "$(random "$size")" "$work/walk.c3d"
    wait $pid
    status=$?
    problem=""
    if ((status == 0)); then
        whole=$((whole + 1))
    elif ((status == 1)) && grep -q "The file changed while it was being read.$" "$work/err"; then
        changed=$((changed + 1))
    else
        problem="status $status: $(head -c 200 "$work/err")"
    fi
    for gcd in "$work"/walk-*; do
        [ -e "$gcd" ] || continue
        case "$gcd" in
        *.gcd) ;;
        *) problem="$problem left behind: $gcd" ;;
        esac
        lines=$(tr -cd '\n' <"$gcd" | wc -c)
        if [ "$(tail -c 2 "$gcd" | od -An -c | tr -d ' ')" != '\r\n' ] || (((lines - 29) % 52 != 0)); then
            problem="$problem not whole: $gcd"
        fi
    done
    if [ -n "$problem" ]; then
        bad=$((bad + 1))
        echo "run $run: $problem"
    fi
done
echo "$runs runs: $whole finished before the cut, $changed found the file changed, $bad went wrong"
[ "$bad" -eq 0 ]
