#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The GNU parallel recipe of docs/BATCH.md, with local jobs in place of "-S alpha,beta": four shards
# merged as docs/BATCH.md merges them, under a Polish locale (a decimal comma) to show that the
# merge does not depend on it, and compared byte for byte with the sweep in one piece.
# Usage: parallel_recipe.sh PATH-TO-TAVON-BATCH
set -euo pipefail
batch=$(readlink -f "$1")
command -v parallel >/dev/null || { echo "FAILED: GNU parallel is missing (Debian parallel)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$(dirname "$batch"):$PATH" LC_ALL=pl_PL.UTF-8

parallel --will-cite -k 'tavon-batch --potential barrier --points 1000 --absorb 0.1 \
    --steps 2000 --sweep strength=0.1:1.2:0.1 --shard {}/4' ::: 1 2 3 4 2>/dev/null |
    awk 'NR == 1 || !/^strength,/' | { read -r header; echo "$header"; LC_ALL=C sort -t, -k1,1g; } > sweep.csv

tavon-batch --potential barrier --points 1000 --absorb 0.1 --steps 2000 \
    --sweep strength=0.1:1.2:0.1 --csv whole.csv 2>/dev/null
if ! cmp sweep.csv whole.csv; then
    diff sweep.csv whole.csv | head
    echo "FAILED: the merged shards differ from the sweep in one piece"
    exit 1
fi
echo "1 passed, 0 failed: 4 shards through GNU parallel, merged table = local sweep"
