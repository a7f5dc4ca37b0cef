#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Python module's tests (pytest, against tavon-batch of the same build) and executes
# the notebook of docs/notebook, with Debian's Python, whose numpy the module is built for.
# Usage: scripts/test-python.sh BUILD_DIR   (a build with the module: release, quick, package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:?usage: scripts/test-python.sh BUILD_DIR}")
python=/usr/bin/python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PYTHONPATH="$build/python" TAVON_BATCH="$build/cli/tavon-batch"
export PYDEVD_DISABLE_FILE_VALIDATION=1  # the kernel's debugger notes on frozen modules
"$python" -m pytest -q -p no:cacheprovider tests/python
# The notebook runs top to bottom: a cell that raises (its own checks included) fails here.
"$python" -m nbconvert --to notebook --execute --output-dir "$scratch" \
    docs/notebook/tunnelling.ipynb 2>"$scratch/log" || { cat "$scratch/log"; exit 1; }
echo "ok: the notebook ran"
