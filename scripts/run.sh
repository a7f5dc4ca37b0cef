#!/usr/bin/env bash
# Builds Tavon and starts the window (it needs an X display). Arguments are passed to the
# program, for example the name of a file to open as the document.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVON_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/app/tavon "$@"
