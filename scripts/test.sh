#!/usr/bin/env bash
# Builds Tavon with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVON_SANITIZE=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600
scripts/fuzz.sh 20
