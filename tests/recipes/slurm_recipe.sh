#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Slurm recipe of docs/BATCH.md, run for real on a one-node Slurm cluster that this test starts
# and stops itself (munged, slurmctld and slurmd on this machine, in a folder of its own): a
# job array of 4 tasks submitted with sbatch --wait, the shards merged as docs/BATCH.md merges
# them, and the table compared byte for byte with the same sweep run here in one piece.
# Starting the daemons needs root; without it the test says so and is reported as skipped.
# Usage: slurm_recipe.sh PATH-TO-TAVON-BATCH
set -euo pipefail
batch=$(readlink -f "$1")

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: starting munged, slurmctld and slurmd needs root; this test did not run"
    exit 77
fi
for program in munged slurmctld slurmd sbatch sinfo; do
    command -v "$program" >/dev/null || { echo "FAILED: $program is missing (slurm-wlm, munge)"; exit 1; }
done

work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "FAILED: $*"
    for log in "$work"/*.log "$work"/jobs/slurm-*.out; do [ -f "$log" ] && { echo "== $log"; tail -n 20 "$log"; }; done
    exit 1
}

# munge: a key and a socket of the test's own.
mkdir -p "$work/munge"
dd if=/dev/urandom of="$work/munge/key" bs=1024 count=1 status=none
chmod 400 "$work/munge/key"
munged --force --key-file="$work/munge/key" --socket="$work/munge/socket" \
    --pid-file="$work/munge/pid" --log-file="$work/munge.log" --seed-file="$work/munge/seed" ||
    fail "munged did not start"
pids+=("$(cat "$work/munge/pid")")

host=$(hostname -s)
cpus=$(nproc)
# Ports free now, so that two test runs on one machine do not take each other's daemons.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])'; }
ctld_port=$(free_port)
slurmd_port=$(free_port)
[ "$ctld_port" != "$slurmd_port" ] || slurmd_port=$((ctld_port + 1))
mkdir -p "$work/state" "$work/spool" "$work/jobs"
cat > "$work/slurm.conf" <<CONF
ClusterName=tavontest
SlurmctldHost=$host
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge/socket
CredType=cred/munge
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
MpiDefault=none
ReturnToService=2
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$work/slurm.conf
slurmctld -D -f "$SLURM_CONF" >"$work/slurmctld.out.log" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" -N "$host" >"$work/slurmd.out.log" 2>&1 &
pids+=($!)
for _ in $(seq 60); do
    state=$(sinfo -h -o %t 2>/dev/null || true)
    [ "$state" = idle ] && break
    sleep 0.5
done
[ "$state" = idle ] || fail "the node did not come up (state '$state')"

# The recipe, as docs/BATCH.md gives it, on a small sweep.
cat > "$work/jobs/sweep.sbatch" <<JOB
#!/bin/bash
#SBATCH --array=1-4
#SBATCH --cpus-per-task=1
"$batch" --potential barrier --points 1000 --absorb 0.1 --steps 2000 \\
    --sweep strength=0.1:1.2:0.1 --jobs "\${SLURM_CPUS_PER_TASK:-1}" \\
    --shard "\$SLURM_ARRAY_TASK_ID/4" --csv "shard-\$SLURM_ARRAY_TASK_ID.csv"
JOB
cd "$work/jobs"
sbatch --wait sweep.sbatch >"$work/sbatch.log" 2>&1 || fail "the job array failed (status $?)"
export LC_ALL=pl_PL.UTF-8  # a comma locale: the merge must not depend on it
{ head -n1 shard-1.csv; tail -q -n+2 shard-*.csv | LC_ALL=C sort -t, -k1,1g; } > sweep.csv
"$batch" --potential barrier --points 1000 --absorb 0.1 --steps 2000 \
    --sweep strength=0.1:1.2:0.1 --jobs 2 --csv whole.csv 2>/dev/null
cmp sweep.csv whole.csv || fail "the merged shards differ from the sweep in one piece"
rows=$(($(wc -l < sweep.csv) - 1))
[ "$rows" -eq 12 ] || fail "$rows rows instead of 12"
echo "1 passed, 0 failed: 4 array tasks on a one-node Slurm cluster, merged table = local sweep"
