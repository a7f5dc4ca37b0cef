#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""import tavon against tavon-batch: the same run (a barrier at J = 5000, 200000 steps), timed
in turns in one process's run so that the machine's drift hits both alike; the ratio of the
best times, and the cost of handing psi and a series over to numpy.
Usage: python_speed.py BUILD_DIR [ROUNDS]"""
import os
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
sys.path.insert(0, os.path.join(build, "python"))
import tavon  # noqa: E402  (from the build given)
OPTIONS = dict(potential="barrier", points=5000, steps=200000)


def batch(steps):
    command = [os.path.join(build, "cli", "tavon-batch")]
    for key, value in dict(OPTIONS, steps=steps).items():
        command += ["--" + key, str(value)]
    started = time.perf_counter()
    subprocess.run(command + ["--csv", os.devnull], check=True, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


def module(steps):
    started = time.perf_counter()
    session = tavon.Session(tavon.Experiment(**dict(OPTIONS, steps=steps)))
    session.run()
    session.psi  # noqa: B018  (the state handed over, as --csv writes it)
    return time.perf_counter() - started


import warnings  # noqa: E402
warnings.simplefilter("ignore")
module(0)  # the module's first use: numpy's import, the kernel's choice
runs = {("tavon-batch", 0): batch, ("tavon-batch", 1): batch,
        ("import tavon", 0): module, ("import tavon", 1): module}
times = {key: [] for key in runs}
for _ in range(rounds):
    for (name, whole), run in runs.items():
        times[(name, whole)].append(run(OPTIONS["steps"] if whole else 0))
best = {key: min(values) for key, values in times.items()}
steps = {}
for name in ("tavon-batch", "import tavon"):
    steps[name] = best[(name, 1)] - best[(name, 0)]
    print(f"{name:14s} whole {best[(name, 1)]:.3f} s, set-up and start {best[(name, 0)]:.3f} s, "
          f"the steps {steps[name]:.3f} s (best of {rounds})")
print(f"whole run, import tavon / tavon-batch: {best[('import tavon', 1)] / best[('tavon-batch', 1)]:.4f}"
      " (tavon-batch's includes starting a process)")
print(f"the steps, import tavon / tavon-batch: {steps['import tavon'] / steps['tavon-batch']:.4f}"
      " (goal: at most 1.02)")

session = tavon.Session(tavon.Experiment(potential="barrier", points=5000, steps=0))
started = time.perf_counter()
for _ in range(100):
    session.psi  # noqa: B018
print(f"psi of 5000 points handed over: {(time.perf_counter() - started) / 100 * 1e3:.3f} ms")
