#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tavon and starts the window (it needs an X display). Arguments are passed to the
# program, for example the name of a file to open as the document; --build-only builds and
# starts nothing (the programs are build/release/app/tavon and build/release/cli/tavon-batch).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset release
cmake --build --preset release
if [ "${1:-}" = --build-only ]; then
    echo "built: build/release/app/tavon and build/release/cli/tavon-batch"
    exit 0
fi
exec build/release/app/tavon "$@"
