#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the engine in WebAssembly (Emscripten, build/web-core) and runs its Node tests against
# a native tavon-batch. Usage: scripts/test-web.sh TAVON_BATCH
set -euo pipefail
cd "$(dirname "$0")/.."
batch=$(realpath "${1:?usage: scripts/test-web.sh TAVON_BATCH}")
scripts/run.sh --web --build-only
export NODE_PATH=/usr/share/nodejs
TAVON_BATCH="$batch" TAVON_ENGINE_CHECK="$PWD/build/web-core/tavon-engine-check.cjs" \
    TAVON_LESSONS_DIR="$PWD/lessons" TAVON_WEB_DIR="$PWD/build/web-core" node --test web/tests/
