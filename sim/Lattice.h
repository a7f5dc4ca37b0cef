// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Boundary.h"

// The grid a propagator advances the wave function on: J points x_i = i dx of the box [0, 1),
// the boundary code and the potential in scheme units (owned by the simulation).
struct Lattice
{
    int points = 0;
    int boundary = BoundaryFixed;
    double dx = 0.0;
    double dx2 = 0.0;  // dx * dx
    const double* potential = nullptr;

    int Last() const { return points - 1; }
    bool Periodic() const { return boundary == BoundaryPeriodic; }
};
