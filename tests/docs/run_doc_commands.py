#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every command block of the given guides as a reader would: in a scratch folder of its
own (the guides' examples write into the current folder), tavon-batch on the path, the
example files of docs/ and the lessons of lessons/ beside them. A block is an indented code block that calls
tavon-batch; blocks this machine cannot run (a listing of the options, a Slurm job script,
parallel over ssh to other machines) are skipped and named. Each block must exit 0.
Usage: run_doc_commands.py BIN_DIR SOURCE_DIR GUIDE..."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

NOT_HERE = [
    (re.compile(r"\[options\]"), "a listing of the options"),
    (re.compile(r"^#SBATCH", re.M), "a Slurm job script (the Slurm recipe runs in its own test)"),
    (re.compile(r"-S alpha"), "parallel over ssh (the parallel recipe runs in its own test)"),
    (re.compile(r"(^|\s)tavon(\s|$)", re.M), "it starts the window"),
]


def blocks(path):
    """The indented code blocks of a Markdown file, as text."""
    found, current = [], []
    with open(path, encoding="utf-8") as guide:
        for line in guide.read().split("\n"):
            if line.startswith("    "):
                current.append(line[4:])
            elif line.strip() == "" and current:
                current.append("")
            else:
                if current:
                    found.append("\n".join(current).strip("\n"))
                current = []
    if current:
        found.append("\n".join(current).strip("\n"))
    return [b for b in found if re.search(r"(^|[\s|(])tavon-batch\s", b)]


def main():
    bin_dir, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failed = ran = 0
    for guide in sys.argv[3:]:
        for block in blocks(os.path.join(source, guide)):
            reason = next((why for pattern, why in NOT_HERE if pattern.search(block)), None)
            first = block.split("\n")[0][:70]
            if reason:
                print(f"skipped ({reason}): {guide}: {first}")
                continue
            with tempfile.TemporaryDirectory() as scratch:
                for folder in ("docs", "lessons"):
                    shutil.copytree(os.path.join(source, folder), os.path.join(scratch, folder))
                environment = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
                result = subprocess.run(["bash", "-euo", "pipefail", "-c", block], cwd=scratch,
                                        env=environment,
                                        capture_output=True, text=True)
                ran += 1
                if result.returncode != 0:
                    failed += 1
                    print(f"FAILED ({result.returncode}): {guide}: {first}\n{result.stderr[-2000:]}")
                else:
                    print(f"ok: {guide}: {first}")
    print(f"{ran - failed} passed, {failed} failed")
    return 1 if failed or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
