#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tavon with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, builds
# the parts that need no Qt for 64-bit ARM (nothing x86-only may escape its guard), runs each
# fuzz target for a short while, then builds the Debian package and checks it (as root: also
# installs, runs and removes it), the engine in WebAssembly against it under Node, and runs
# every command of the guides with its programs.
#
# scripts/test.sh --quick: only the build without sanitizers and its tests, for the minutes
# between two changes. CI runs the whole of it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --quick ]; then
    scripts/install-deps.sh test
    cmake --preset quick
    cmake --build --preset quick
    exec ctest --preset quick
fi
[ $# -eq 0 ] || { echo "usage: scripts/test.sh [--quick]" >&2; exit 2; }

scripts/install-deps.sh test
cmake --preset test
cmake --build --preset test
ctest --preset test

echo "== the core and tavon-batch's own parts for aarch64"
cmake --preset aarch64
cmake --build --preset aarch64
file_type=$(od -An -tx1 -j18 -N2 build/aarch64/tests/portable/tavon_portable_check | tr -d ' ')
[ "$file_type" = "b700" ] || { echo "not an aarch64 program: machine $file_type" >&2; exit 1; }

scripts/fuzz.sh 20

echo "== the Debian package"
scripts/package.sh
scripts/check-package.sh

echo "== import tavon against tavon-batch, and the notebook (the package's release build)"
scripts/test-python.sh build/package

echo "== the engine in WebAssembly against the native program, under Node"
scripts/test-web.sh build/package/cli/tavon-batch

echo "== every command of the guides, as a reader runs it (the package's release build)"
python3 tests/docs/run_doc_commands.py build/package/cli . README.md docs/TEACHING.md docs/BATCH.md
echo "== every picture of the guides is the program's own"
scripts/docs-pictures.sh --check build/package/cli/tavon-batch build/test/tests/tavon_docs_shots
