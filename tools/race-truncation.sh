#!/bin/bash
# tools/race-truncation.sh [BUILD_DIR] [RUNS] [gcd|plot|report]: runs `kelvane-cli gcd` (or `plot` of LTOE over
# time, or `report`, each to a PNG) on a large walking trial (200 points x 30,000 frames, 64 analog channels,
# about 173 MB) while another process shortens the file at a random moment, RUNS times (default 100). Every run
# must end with status 0 (all read before the cut) or with status 1 and "The file changed while it was being
# read." on stderr and no picture; a cut before the open may leave a trial cut short (status 5) or one that does
# not open (10 and more); never a signal, never a temporary, a GCD file or a picture that is not whole. Prints
# how the runs ended.
set -u
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-100}"
command="${3:-gcd}"
cli="${KELVANE_CLI:-$build/cli/kelvane-cli}"  # another program to race, e.g. an older build
targets="kelvane-cli make_trial"
[ "$command" = gcd ] || targets="$targets kelvane-cli-plot"
cmake --build "$build" --target $targets >/dev/null || exit 1
case "$command" in
gcd) args=(gcd --yes-to-all) ;;
plot) args=(plot) ;;
report) args=(report) ;;
*)
    echo "race-truncation.sh: the command is gcd, plot or report" >&2
    exit 2
    ;;
esac
# The command's whole line for the trial at $1.
run_command() {
    case "$command" in
    gcd) "$cli" "${args[@]}" "$1" ;;
    plot) "$cli" plot "$1" LTOE -o "$work/walk-picture.png" ;;
    report) "$cli" report "$1" -o "$work/walk-picture.png" ;;
    esac
}
random() { echo $(((RANDOM << 15 | RANDOM) % $1)); }

work="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-race-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/tools/sample/make_trial" "$work/source.c3d" --frames 30000 --points 200 --analog-channels 64 >/dev/null ||
    exit 1
size=$(stat -c %s "$work/source.c3d")
# How long one run takes, so that the cuts fall all over it.
start=$(date +%s%N)
cp "$work/source.c3d" "$work/walk.c3d"
run_command "$work/walk.c3d" >/dev/null 2>&1
span_us=$((($(date +%s%N) - start) / 1000))

whole=0 changed=0 short=0 bad=0
for ((run = 1; run <= runs; run++)); do
    rm -f "$work"/walk*
    cp "$work/source.c3d" "$work/walk.c3d"
    run_command "$work/walk.c3d" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep "$(awk "BEGIN { print $(random "$span_us") / 1e6 }")"
    truncate -s "$(random "$size")" "$work/walk.c3d"
    wait $pid
    status=$?
    problem=""
    if ((status == 0)); then
        whole=$((whole + 1))
        [ "$command" = gcd ] || [ -e "$work/walk-picture.png" ] || problem="status 0 without a picture"
    elif ((status == 1)) && grep -q "The file changed while it was being read.$" "$work/err"; then
        changed=$((changed + 1))
        [ -e "$work/walk-picture.png" ] && problem="a picture left after the change"
    elif [ "$command" != gcd ] && { ((status == 5)) || ((status >= 10)); }; then
        short=$((short + 1))  # cut before the open
    else
        problem="status $status: $(head -c 200 "$work/err")"
    fi
    for gcd in "$work"/walk-*; do
        [ -e "$gcd" ] || continue
        case "$gcd" in
        *.gcd) ;;
        */walk-picture.png)
            [ "$(tail -c 8 "$gcd" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] ||
                problem="$problem not whole: $gcd"
            continue
            ;;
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
echo "$runs runs of $command: $whole finished before the cut, $changed found the file changed," \
    "$short were cut before the open, $bad went wrong"
[ "$bad" -eq 0 ]
