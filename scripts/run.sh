#!/usr/bin/env bash
# Builds Tavon and runs it. Arguments are passed to the program; without any, an example
# run of tavon-batch: the oscillator, 5000 steps, then the half-box report.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVON_BUILD_TESTS=OFF
cmake --build build/release
if [ $# -eq 0 ]; then
    set -- --potential oscillator --steps 5000 --report
fi
exec build/release/cli/tavon-batch "$@"
