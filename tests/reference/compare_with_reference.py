#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs tavon-batch and compares its CSV and report, bit for bit, with an independent
implementation of the same arithmetic in plain Python (whose floats are IEEE doubles and
whose math module calls the same C library).

Usage: compare_with_reference.py PATH-TO-TAVON-BATCH
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal, ROUND_HALF_UP

ENERGY_UNIT = 320356.0
WAVE_NUMBER = 566.0
STEP_TABLE = [(300, 2.74e-06), (400, 1.98e-06), (500, 1.46e-06), (600, 1.1e-06),
              (700, 8.5e-07), (800, 6.8e-07), (900, 5.5e-07), (1000, 4.5e-07),
              (1100, 3.8e-07), (1200, 3.2e-07), (1300, 2.8e-07), (1400, 2.4e-07),
              (1500, 2.1e-07), (1600, 1.8e-07), (1700, 1.6e-07), (1800, 1.5e-07),
              (1900, 1.3e-07), (2000, 1.2e-07), (3000, 5e-08), (4000, 3e-08), (5000, 1e-08)]
FIXED, PERIODIC = 0, 1


def step_factor(points, strength, boundary):
    for size, factor in STEP_TABLE:
        if float(size) >= float(points):
            if strength < 10.0:
                return factor
            return factor / (strength / 10.0 if boundary == FIXED else strength / 5.0)
    return 1e-10


def layer_factors(points, dx, s, k, width):
    """The absorbing layers' factors (s / (1 + c), (1 - c) / (1 + c)) by point, c = dt eta,
    eta = k^2 depth^2."""
    if width <= 0.0:
        return {}
    peak = 1.0 * k * k

    def rate(distance):
        depth = (width - distance) / width
        return peak * (depth * depth) if depth > 0.0 else 0.0

    left = 0
    while left < points // 2 and rate(float(left) * dx) > 0.0:
        left += 1
    right = points
    while right > points - points // 2 and rate(float(points - right) * dx) > 0.0:
        right -= 1
    factors = {}
    dt = s * 0.5
    for i in list(range(left)) + list(range(right, points)):
        distance = float(i) * dx if i < left else float(points - 1 - i) * dx
        c = dt * rate(distance)
        factors[i] = (s / (1.0 + c), (1.0 - c) / (1.0 + c))
    return factors


class Grid:
    def __init__(self, points, boundary, factor, potential, x0, k=WAVE_NUMBER, spread=0.005,
                 absorb=0.0):
        self.n = points
        self.boundary = boundary
        self.s = factor
        self.v = potential
        self.dx = 1.0 / float(points)
        self.dx2 = self.dx * self.dx
        self.layers = layer_factors(points, self.dx, factor, k, absorb)
        n, dx, dx2 = points, self.dx, self.dx2
        pre, pim = [0.0] * n, [0.0] * n
        for i in range(n):
            x = float(i) * dx
            d = x - x0
            g = math.exp(((-d) * d) / spread)
            phase = k * x
            pre[i] = math.cos(phase) * g
            pim[i] = math.sin(phase) * g
        c = factor * 0.5
        qre, qim = [0.0] * n, [0.0] * n
        for i in range(n):
            left, right = (i - 1) % n, (i + 1) % n
            qre[i] = pre[i] + ((((2.0 * pim[i]) - pim[right]) - pim[left]) / dx2) * c
            qim[i] = pim[i] + (((pre[right] - (2.0 * pre[i])) + pre[left]) / dx2) * c
        if boundary == FIXED:
            for arr in (pre, pim, qre, qim):
                arr[0] = arr[n - 1] = 0.0
        self.prev = (pre, pim)
        self.cur = (qre, qim)

    def step(self):
        n, v, s, dx2 = self.n, self.v, self.s, self.dx2
        cre, cim = self.cur
        pre, pim = self.prev
        nre, nim = pre[:], pim[:]
        points = range(1, n - 1) if self.boundary == FIXED else range(n)
        for i in points:
            left, right = (i - 1) % n, (i + 1) % n
            bracket_re = ((((2.0 * cim[i]) - cim[right]) - cim[left]) / dx2) + v[i] * cim[i]
            bracket_im = (((cre[right] - (2.0 * cre[i])) + cre[left]) / dx2) - v[i] * cre[i]
            if i in self.layers:
                sb, a = self.layers[i]
                nre[i] = bracket_re * sb + pre[i] * a
                nim[i] = bracket_im * sb + pim[i] * a
            else:
                nre[i] = bracket_re * s + pre[i]
                nim[i] = bracket_im * s + pim[i]
        if self.boundary == FIXED:
            nre[0] = nim[0] = nre[n - 1] = nim[n - 1] = 0.0
        self.prev, self.cur = self.cur, (nre, nim)


def oscillator(points, k):
    dx = 1.0 / float(points)
    half = points // 2
    strength = ENERGY_UNIT * k
    return [((strength / 2.0) * (float(i - half) * dx)) * (float(i - half) * dx)
            for i in range(points)]


def barrier(points, height):
    scheme = ENERGY_UNIT * height
    half, end = points // 2, points // 100 + points // 2
    return [scheme if half <= i < end else 0.0 for i in range(points)]


def report_number(value):
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "-inf" if value < 0 else "inf"
    if value == 0.0:
        return "0."
    exact = Decimal("%.16e" % value)  # the 17 significant digits
    exponent = exact.adjusted()
    if exponent < -1 or exponent > 9:
        digits = exact.scaleb(-exponent).quantize(Decimal("1.000000000"), ROUND_HALF_UP)
        if digits >= 10:
            digits, exponent = digits / 10, exponent + 1
            digits = digits.quantize(Decimal("1.000000000"))
        text = str(digits).rstrip("0")
        return "%se%s%03d" % (text, "-" if exponent < 0 else "+", abs(exponent))
    decimals = 9 - exponent
    rounded = exact.quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP)
    text = "{:f}".format(rounded)
    return text.rstrip("0") if "." in text else text


def report(grid):
    cre, cim = grid.cur
    half = grid.n // 2 + 1
    first = second = 0.0
    for i in range(half):
        first = (cre[i] * cre[i] + cim[i] * cim[i]) + first
    for i in range(half, grid.n):
        second = (cre[i] * cre[i] + cim[i] * cim[i]) + second
    return ("Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:" + report_number(first)
            + "\nSuma kwadratu modułu funkcji falowej w drugiej połowie pudełka:"
            + report_number(second) + "\n")


def bits(value):
    return struct.pack("<d", value)


def compare(name, grid, output):
    lines = output.split("\n")
    assert lines[0] == "i,x,re,im,density,potential", lines[0]
    cre, cim = grid.cur
    for i in range(grid.n):
        fields = lines[1 + i].split(",")
        expected = [float(i) * grid.dx, cre[i], cim[i], cre[i] * cre[i] + cim[i] * cim[i],
                    grid.v[i] / ENERGY_UNIT]
        assert int(fields[0]) == i
        for column, (text, value) in enumerate(zip(fields[1:], expected)):
            got = float(text)
            same = bits(got) == bits(value) or (math.isnan(got) and math.isnan(value))
            if not same:
                raise AssertionError("%s: point %d column %d: expected %r, got %s"
                                     % (name, i, column + 1, value, text))
    text = "\n".join(lines[1 + grid.n:])
    if text != report(grid):
        raise AssertionError("%s: report differs:\n%s\nexpected:\n%s" % (name, text, report(grid)))


def main():
    batch = sys.argv[1]
    steps = 2500
    workdir = tempfile.mkdtemp(prefix="tavon-reference-")
    generator = random.Random(20261216)
    file_values = [generator.uniform(-2.0, 2.0) for _ in range(320)]
    pot = os.path.join(workdir, "random.pot")
    with open(pot, "w") as out:
        out.write("\n".join(repr(v) for v in file_values))

    cases = []
    for points, k, boundary in [(400, 10.0, FIXED), (301, 23.5, PERIODIC), (350, 0.0, PERIODIC)]:
        cases.append(("oscillator J=%d K=%r %d" % (points, k, boundary),
                      ["--potential", "oscillator", "--points", str(points), "--strength", repr(k)],
                      points, boundary, step_factor(points, k, boundary), oscillator(points, k), 0.5))
    for points, v, boundary in [(500, 0.8, FIXED), (700, 5.0, PERIODIC), (350, -3.0, FIXED)]:
        cases.append(("barrier J=%d V=%r %d" % (points, v, boundary),
                      ["--potential", "barrier", "--points", str(points), "--strength", repr(v)],
                      points, boundary, step_factor(points, v * 10.0, boundary), barrier(points, v),
                      0.25))
    for boundary in (FIXED, PERIODIC):
        dt, start = 6.5e-07, 0.3
        cases.append(("file %d" % boundary,
                      ["--potential", "file", "--file", pot, "--time-step", repr(dt), "--start",
                       repr(start)],
                      len(file_values), boundary, 2.0 * dt,
                      [v * ENERGY_UNIT for v in file_values], start))
    # The packet's options and the absorbing layers.
    for boundary, energy, width, direction, start, absorb in [
            (FIXED, 2.0, 0.05, -1, 0.7, 0.1), (PERIODIC, 0.5, None, 1, 0.4, 0.2)]:
        k = float(direction) * (WAVE_NUMBER * math.sqrt(energy))
        spread = 4.0 * width * width if width is not None else 0.005
        options = ["--energy", repr(energy), "--direction", "left" if direction < 0 else "right",
                   "--start", repr(start), "--absorb", repr(absorb)]
        if width is not None:
            options += ["--width", repr(width)]
        cases.append(("barrier J=600 V=0.8 %d with %s" % (boundary, " ".join(options)),
                      ["--potential", "barrier", "--points", "600", "--strength", "0.8"] + options,
                      600, boundary, step_factor(600, 8.0, boundary), barrier(600, 0.8), start,
                      k, spread, absorb))
    cases.append(("file 1 absorbing",
                  ["--potential", "file", "--file", pot, "--time-step", "6.5e-07",
                   "--absorb", "0.15", "--energy", "1.5"],
                  len(file_values), PERIODIC, 2.0 * 6.5e-07, [v * ENERGY_UNIT for v in file_values],
                  0.25, WAVE_NUMBER * math.sqrt(1.5), 0.005, 0.15))
    # A run that diverges: the non-finite values must agree too.
    cases.append(("file diverging",
                  ["--potential", "file", "--file", pot, "--time-step", "1e-05"],
                  len(file_values), FIXED, 2.0 * 1e-05, [v * ENERGY_UNIT for v in file_values],
                  0.25))

    failures = 0
    for name, arguments, points, boundary, factor, potential, x0, *packet in cases:
        grid = Grid(points, boundary, factor, potential, x0, *packet)
        for _ in range(steps):
            grid.step()
        arguments += ["--boundary", "fixed" if boundary == FIXED else "periodic",
                      "--steps", str(steps), "--csv", "-", "--report"]
        result = subprocess.run([batch] + arguments, capture_output=True, text=True,
                                encoding="utf-8")
        try:
            assert result.returncode == 0, "%s: exit status %d: %s" % (name, result.returncode,
                                                                      result.stderr)
            compare(name, grid, result.stdout)
            print("same bits: %s, %d steps" % (name, steps))
        except AssertionError as error:
            failures += 1
            print("FAILED: %s" % error)
    print("%d passed, %d failed" % (len(cases) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
