#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tavon and starts the window (it needs an X display). Arguments are passed to the
# program, for example the name of a file to open as the document; --build-only builds and
# starts nothing (the programs are build/release/app/tavon and build/release/cli/tavon-batch).
# --web --build-only builds the engine in WebAssembly and its JavaScript API (build/web-core);
# the page that serves it is still to come.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --web ]; then
    if [ "${2:-}" != --build-only ]; then
        echo "scripts/run.sh --web: the lesson page is not built yet; --web --build-only builds the engine" >&2
        exit 2
    fi
    scripts/install-deps.sh test  # Emscripten and Node are among the test command's packages
    export NODE_PATH=/usr/share/nodejs  # Emscripten's optimiser needs Debian's acorn
    [ -f build/web-core/build.ninja ] ||
        emcmake cmake -S . -B build/web-core -G Ninja -DTAVON_CORE_ONLY=ON -DTAVON_BUILD_TESTS=OFF \
            -DCMAKE_BUILD_TYPE=Release
    cmake --build build/web-core
    echo "built: build/web-core/tavon.mjs (with tavon.d.ts) and the lesson check tavon-engine-check.cjs"
    exit 0
fi

scripts/install-deps.sh run
cmake --preset release
cmake --build --preset release
if [ "${1:-}" = --build-only ]; then
    echo "built: build/release/app/tavon and build/release/cli/tavon-batch"
    exit 0
fi
exec build/release/app/tavon "$@"
