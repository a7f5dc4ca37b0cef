#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for a while, starting from the seed corpus in tests/fuzz/corpus. A crash stops
# the run with the input that caused it; add that input to the target's corpus as a fixture.
# Usage: scripts/fuzz.sh [SECONDS-PER-TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
scripts/install-deps.sh fuzz
cmake --preset fuzz
cmake --build --preset fuzz

passed=0
failed=0
for target in fuzz_potential_reader fuzz_report_number fuzz_field_parser fuzz_lesson_reader; do
    corpus=$(mktemp -d)   # grows during the run; the seeds in the repository stay as they are
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    echo "== $target, ${seconds} s"
    if build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build/fuzz/$target-" "$corpus" 2>&1 | tail -n 12; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
    rm -rf "$corpus"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
