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
command = [os.path.join(build, "cli", "tavon-batch")]
for key, value in OPTIONS.items():
    command += ["--" + key, str(value)]
command += ["--csv", os.devnull]


def batch():
    started = time.perf_counter()
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


def module():
    started = time.perf_counter()
    session = tavon.Session(tavon.Experiment(**OPTIONS))
    session.run()
    session.psi  # noqa: B018  (the state handed over, as --csv writes it)
    return time.perf_counter() - started


import warnings  # noqa: E402
warnings.simplefilter("ignore")
module()  # the module's first use: numpy's import, the kernel's choice
times = {"tavon-batch": [], "import tavon": []}
for _ in range(rounds):
    times["tavon-batch"].append(batch())
    times["import tavon"].append(module())
best = {name: min(values) for name, values in times.items()}
for name, value in best.items():
    print(f"{name:14s} best {value:.3f} s of {rounds}")
ratio = best["import tavon"] / best["tavon-batch"]
print(f"import tavon / tavon-batch: {ratio:.4f} (goal: at most 1.02)")

session = tavon.Session(tavon.Experiment(potential="barrier", points=5000, steps=0))
started = time.perf_counter()
for _ in range(100):
    session.psi  # noqa: B018
print(f"psi of 5000 points handed over: {(time.perf_counter() - started) / 100 * 1e3:.3f} ms")
