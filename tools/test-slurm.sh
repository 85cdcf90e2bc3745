#!/bin/sh
# tools/test-slurm.sh [BUILD]: the README's Slurm job array, run for real. Starts a one-node Slurm on this
# machine (munge, the controller and the node daemon on localhost, every file of theirs in a temporary folder,
# ports of their own), submits the README's sbatch --array line over a folder of trials, waits for the array,
# and checks that every trial was taken by exactly one task and that the GCD files are those of a -j 1 run,
# byte for byte. Stops what it started, also when it fails or is stopped; every Slurm command has a time limit,
# and the whole test gives up after 10 minutes, so that it cannot hold up the other tests. Needs root (the
# daemons run as root here) and BUILD/cli/kelvane-cli.
set -e
# The time limit: timeout sends TERM after 10 minutes; every step is short or bounded, so the script then soon
# gets to its trap and stops what it started.
[ -n "$KELVANE_SLURM_TIME_LIMIT" ] || KELVANE_SLURM_TIME_LIMIT=600 exec timeout 600 sh "$0" "$@"
cd "$(dirname "$0")/.."
build="$(pwd)/${1:-build}"
if [ "$(id -u)" -ne 0 ]; then
  echo "test-slurm: skipped, the Slurm daemons here run as root" >&2
  exit 0
fi
fail() { echo "test-slurm: $*" >&2; exit 1; }
[ -x "$build/cli/kelvane-cli" ] || fail "no $build/cli/kelvane-cli: build first"
for program in munged slurmctld slurmd sbatch squeue scontrol; do
  command -v "$program" >/dev/null || fail "$program is missing: run tools/setup-debian.sh"
done

# The README's line as written, over a folder of trials instead of /archive/trials.
line=$(tr '\n' ' ' < README.md | grep -o "sbatch --array=[^\`]*--shard[^\`]*" | head -n 1)
[ -n "$line" ] || fail "README.md holds no sbatch --array line"
tasks=$(echo "$line" | sed -n 's/^sbatch --array=0-\([0-9]*\) .*/\1/p')
[ -n "$tasks" ] || fail "the README's array does not count from 0: $line"
tasks=$((tasks + 1))

dir=$(mktemp -d /tmp/kelvane-slurm.XXXXXX)
chmod 700 "$dir"
# A Slurm command that gets no answer gives up instead of waiting for ever.
slurm() { timeout 30 "$@"; }
stop() {
  # Jobs first, then the daemons this script started, each by the process id it wrote.
  [ -f "$dir/slurmctld.pid" ] && slurm scancel --quiet --user root 2>/dev/null || true
  for daemon in slurmd slurmctld munged; do
    [ -f "$dir/$daemon.pid" ] || continue
    pid=$(cat "$dir/$daemon.pid")
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap stop EXIT
trap 'echo "test-slurm: stopped (by hand, or no result after 10 minutes)" >&2; exit 1' INT TERM

# Two free TCP ports for the controller and the node daemon.
free_port() {
  while :; do
    port=$(( $(od -An -N2 -tu2 /dev/urandom) % 20000 + 30000 ))
    ss -Htan | awk '{print $4}' | grep -q ":$port\$" || { echo "$port"; return; }
  done
}
ctld_port=$(free_port)
slurmd_port=$(free_port)
[ "$ctld_port" != "$slurmd_port" ] || slurmd_port=$((ctld_port + 1))
node=$(hostname -s)

dd if=/dev/urandom of="$dir/munge.key" bs=1024 count=1 2>/dev/null
chmod 400 "$dir/munge.key"
munged --key-file="$dir/munge.key" --socket="$dir/munge.socket" --pid-file="$dir/munged.pid" \
  --log-file="$dir/munged.log" --seed-file="$dir/munged.seed" -f || fail "munged did not start"

mkdir -p "$dir/state" "$dir/spool" "$dir/jobs"
cat > "$dir/slurm.conf" <<EOF
ClusterName=kelvane-test
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
JobAcctGatherType=jobacct_gather/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=$node NodeAddr=127.0.0.1 CPUs=4 RealMemory=4000 State=UNKNOWN
PartitionName=kelvane Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$dir/slurm.conf"
slurmctld -f "$SLURM_CONF" || fail "slurmctld did not start: $(tail -n 5 "$dir/slurmctld.log")"
slurmd -f "$SLURM_CONF" -N "$node" || fail "slurmd did not start: $(tail -n 5 "$dir/slurmd.log")"
for _ in $(seq 120); do
  [ "$(slurm sinfo -h -N -o %t 2>/dev/null)" = idle ] && break
  sleep 0.5
done
[ "$(slurm sinfo -h -N -o %t)" = idle ] || fail "the node is not idle: $(slurm sinfo -h -N -o %t) $(tail -n 5 "$dir/slurmd.log")"

# The trials: copies of the sample in folders of a few levels, more files than tasks; the same in a second
# folder for the -j 1 run.
for i in $(seq 1 45); do
  mkdir -p "$dir/trials/group$((i % 4))/day$((i % 3))"
  cp samples/walk_sample.c3d "$dir/trials/group$((i % 4))/day$((i % 3))/walk$i.c3d"
done
cp -R "$dir/trials" "$dir/reference"
"$build/cli/kelvane-cli" gcd --yes-to-all --quiet -j 1 "$dir/reference" > "$dir/reference.txt" ||
  fail "the -j 1 run failed"

job=$(cd "$dir/jobs" && PATH="$build/cli:$PATH" slurm sh -c "$(echo "$line" | sed "s|/archive/trials|$dir/trials|")" |
  sed -n 's/^Submitted batch job \([0-9]*\)$/\1/p')
[ -n "$job" ] || fail "sbatch did not take the array"
for _ in $(seq 600); do
  [ -z "$(slurm squeue -h -j "$job" 2>/dev/null)" ] && break
  sleep 0.5
done
[ -z "$(slurm squeue -h -j "$job")" ] || fail "the array did not finish in 5 minutes"

# Every task ended well, each wrote its part, and together they wrote each file once.
states=$(slurm scontrol -o show job "$job" | grep -o 'JobState=[A-Z]*' | sort | uniq -c | awk '{$1=$1; print}')
[ "$states" = "$tasks JobState=COMPLETED" ] || fail "the tasks did not all complete: $states"
[ "$(find "$dir/jobs" -name "slurm-${job}_*.out" | wc -l)" -eq "$tasks" ] || fail "not every task left its output"
cat "$dir/jobs"/slurm-"${job}"_*.out | grep '^Output: ' | sed "s|$dir/trials/||" | sort > "$dir/array.txt"
grep '^Output: ' "$dir/reference.txt" | sed "s|$dir/reference/||" | sort > "$dir/once.txt"
[ -z "$(uniq -d "$dir/array.txt")" ] || fail "files written by more than one task: $(uniq -d "$dir/array.txt" | head -n 3)"
cmp -s "$dir/array.txt" "$dir/once.txt" || fail "the array's files are not the -j 1 run's: $(diff "$dir/once.txt" "$dir/array.txt" | head -n 5)"
diff -r "$dir/reference" "$dir/trials" >/dev/null || fail "the array's GCD files differ from the -j 1 run's"
echo "test-slurm: $tasks array tasks over 45 trials wrote $(grep -c '^Output: ' "$dir/array.txt") GCD files, each once, as -j 1 does"
