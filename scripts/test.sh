#!/usr/bin/env bash
# Builds Tavon with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, builds
# the parts that need no Qt for 64-bit ARM (nothing x86-only may escape its guard), runs each
# fuzz target for a short while, then builds the Debian package and checks it (as root: also
# installs, runs and removes it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVON_SANITIZE=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600

echo "== the core and tavon-batch's own parts for aarch64"
cmake -S . -B build/aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DTAVON_CORE_ONLY=ON
cmake --build build/aarch64
file_type=$(od -An -tx1 -j18 -N2 build/aarch64/tests/portable/tavon_portable_check | tr -d ' ')
[ "$file_type" = "b700" ] || { echo "not an aarch64 program: machine $file_type" >&2; exit 1; }

scripts/fuzz.sh 20

echo "== the Debian package"
scripts/package.sh
scripts/check-package.sh
