// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlotGeometry.h"

// Pixel coordinates of many grid points at once, the same values as PlotGeometry's per
// point but computed with vector instructions where the processor has them.
//
// xs[k] = PointX(first + k, step); potential: ys[k] = PotentialY(values[k]); density:
// ys[k] = DensityY(psi[k]); for k = 0 ... count - 1.
void ComputePointXs(const PlotGeometry& geometry, double step, int first, int count, int* xs);
void ComputePotentialYs(const PlotGeometry& geometry, const double* values, int count, int* ys);
void ComputeDensityYs(const PlotGeometry& geometry, const Amplitude* psi, int count, int* ys);
