#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks (Release, the program's own flags) and runs them: the leapfrog step
# and the frame drawing (ratios to baselines measured in the same run), then the real window
# on a virtual X display with a potential of 100000 points, tavon-batch's start, its default
# threads on a busy machine, and import tavon beside tavon-batch.
# Usage: scripts/bench.sh [SECONDS-FOR-THE-WINDOW]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset bench
cmake --build --preset bench
# Randomly interleaved repetitions: a shared machine drifts less between what is compared.
build/bench/bench/tavon_bench --benchmark_min_time=0.5 --benchmark_enable_random_interleaving=true
echo
echo "Window, 10 steps per frame:"
scripts/with-xvfb.sh build/bench/bench/tavon-window-bench --seconds "${1:-10}"
echo
echo "Window, the original plot and the teaching view in 1280 x 800:"
XVFB_SCREEN=1600x1200 scripts/with-xvfb.sh build/bench/bench/tavon-window-bench \
    --seconds "${1:-10}" --views
echo
echo "Window, the frames at the normal speed:"
scripts/with-xvfb.sh build/bench/bench/tavon-window-bench --seconds "${1:-10}" --speed
echo
echo "Window, the teaching parts in 1920 x 1080, and set-ups while it runs:"
XVFB_SCREEN=2200x1400 scripts/with-xvfb.sh build/bench/bench/tavon-window-bench \
    --seconds "${1:-10}" --parts
echo
echo "Window, the teaching layer: status line and pace:"
scripts/with-xvfb.sh build/bench/bench/tavon-window-bench --seconds "${1:-10}" --teaching
echo
echo "tavon-batch's start against a program without libraries:"
/usr/bin/python3 bench/startup.py build/bench
echo
echo "The default threads against the best count, idle and loaded (taskset, busy programs):"
/usr/bin/python3 bench/thread_choice.py build/bench
echo
echo "import tavon beside tavon-batch (the same run, in turns):"
/usr/bin/python3 bench/python_speed.py build/bench
