#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavon-batch's start against a program without libraries beyond C++'s own
(tavon-straightforward-start): --help, a 300-point barrier's report without steps, loading a
100000-value file. Each pair is run in turns, ROUNDS times; the medians' ratio. Goals: --help
and the report within 3 times the straightforward program, the file within 2 times.
Usage: startup.py BUILD_DIR [ROUNDS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 40
batch = os.path.join(build, "cli", "tavon-batch")
plain = os.path.join(build, "bench", "tavon-straightforward-start")
values = os.path.join(tempfile.gettempdir(), "tavon-startup-100000.pot")
if not os.path.exists(values):
    with open(values, "w") as out:
        out.write("\n".join("%.6f" % (0.5 * (i % 97) / 97) for i in range(100000)) + "\n")

PAIRS = [
    ("--help", [batch, "--help"], [plain, "--help"], 3.0),
    ("300 points, --steps 0 --report",
     [batch, "--potential", "barrier", "--points", "300", "--steps", "0", "--report"],
     [plain], 3.0),
    ("a 100000-value file, --steps 0",
     [batch, "--potential", "file", "--file", values, "--time-step", "1e-12", "--steps", "0",
      "--report"], [plain, values], 2.0),
]


def seconds(command):
    started = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


print("%-34s %12s %16s %7s %6s" % ("", "tavon-batch", "straightforward", "ratio", "goal"))
for name, ours, theirs, goal in PAIRS:
    times = {0: [], 1: []}
    for _ in range(rounds):
        times[0].append(seconds(ours))
        times[1].append(seconds(theirs))
    a, b = statistics.median(times[0]), statistics.median(times[1])
    print("%-34s %10.1fms %14.1fms %6.1fx %5.0fx" % (name, a * 1e3, b * 1e3, a / b, goal))
