#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tavon-batch's default threads against the best count it could have been given, on one, two
and all of this process's processors, with the machine idle, with the other processors busy and
with the run's own processors shared with a busy program each. Each run is timed in turns with
the others of its row (the best of ROUNDS), on the barrier at J = 5000 and a file of 100000
values. Goal: default / best at most 1.1 everywhere.
Usage: thread_choice.py BUILD_DIR [ROUNDS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
batch = os.path.join(build, "cli", "tavon-batch")
processors = sorted(os.sched_getaffinity(0))


def file_of(count):
    path = os.path.join(tempfile.gettempdir(), "tavon-thread-choice-%d.pot" % count)
    if not os.path.exists(path):
        with open(path, "w") as out:
            out.write("\n".join("%.6f" % (0.5 * (i % 97) / 97) for i in range(count)) + "\n")
    return path


RUNS = {
    "barrier, J = 5000": ["--potential", "barrier", "--points", "5000", "--steps", "60000"],
    "file, J = 100000": ["--potential", "file", "--file", file_of(100000), "--steps", "3000",
                         "--time-step", "1e-12"],
}


def busy_on(cpus):
    """A busy program on each of the processors, until stopped."""
    return [subprocess.Popen(["taskset", "-c", str(cpu), "sh", "-c", "while :; do :; done"])
            for cpu in cpus]


def seconds(cpus, options, threads):
    command = ["taskset", "-c", ",".join(map(str, cpus)), batch] + options + ["--csv", os.devnull]
    if threads:
        command += ["--threads", str(threads)]
    started = time.perf_counter()
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


def row(cpus, options):
    counts = sorted({1, 2, 3, len(cpus)} & set(range(1, len(cpus) + 1))) or [1]
    if len(cpus) > 1:
        counts = sorted(set(counts) | {2})
    times = {count: [] for count in [None] + counts}
    for _ in range(rounds):
        for count in times:
            times[count].append(seconds(cpus, options, count))
    best = {count: min(values) for count, values in times.items()}
    chosen = best.pop(None)
    fastest = min(best, key=best.get)
    return chosen, fastest, best[fastest]


sets = {"1": processors[:1], "2": processors[:2], "all (%d)" % len(processors): processors}
loads = {"idle": lambda cpus: [],
         "others busy": lambda cpus: busy_on([c for c in processors if c not in cpus]),
         "own shared": busy_on}
print("%-18s %-10s %-12s %9s %16s %7s" % ("run", "processors", "load", "default", "best", "ratio"))
worst = 0.0
for name, options in RUNS.items():
    for set_name, cpus in sets.items():
        for load_name, load in loads.items():
            if load_name == "others busy" and len(cpus) == len(processors):
                continue
            loaders = load(cpus)
            try:
                chosen, fastest, best = row(cpus, options)
            finally:
                for loader in loaders:
                    loader.kill()
                    loader.wait()
            worst = max(worst, chosen / best)
            print("%-18s %-10s %-12s %8.3fs %8.3fs (%2d t) %6.2fx" %
                  (name, set_name, load_name, chosen, best, fastest, chosen / best), flush=True)
print("worst default / best: %.2f (goal: at most 1.1)" % worst)
