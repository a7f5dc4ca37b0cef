# SPDX-License-Identifier: GPL-3.0-or-later
"""The module's tests compare it with tavon-batch of the same build: TAVON_BATCH names the
program, and the module is found on PYTHONPATH."""
import csv
import io
import os
import subprocess

import numpy as np
import pytest


@pytest.fixture(scope="session")
def batch():
    """Runs tavon-batch with options; returns its standard output as text (or bytes), or with
    errors=True its standard error."""
    program = os.environ["TAVON_BATCH"]

    def run(*options, binary=False, status=0, errors=False):
        done = subprocess.run([program, *map(str, options)], capture_output=True,
                              env={**os.environ, "LC_ALL": "C.UTF-8", "LANGUAGE": ""})
        assert done.returncode == status, done.stderr.decode()
        if status != 0 or errors:
            return done.stderr.decode()
        return done.stdout if binary else done.stdout.decode()

    return run


def read_table(text):
    """A table of tavon-batch as columns of floats (an empty cell: NaN), by header name."""
    rows = list(csv.reader(io.StringIO(text)))
    header, body = rows[0], rows[1:]
    return {name: np.array([float(row[k]) if row[k] != "" else np.nan for row in body])
            for k, name in enumerate(header)}


def same_numbers(table, columns):
    """Every column of tavon-batch's table equals the structured array's field, bit for bit."""
    assert list(table.dtype.names) == list(columns)
    for name, values in columns.items():
        assert np.array_equal(table[name].astype(float), values, equal_nan=True), name
