// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The time step of the preset and drawn potentials: a table of grid sizes and step factors
// s = 2 dt, smallest grid first. The first row of at least J points gives s; from strength 10
// on it is divided by strength/10 with fixed ends and by strength/5 with periodic ends; grids
// beyond the table take 1e-10.
struct StepTableRow
{
    int nPoints;
    double dFactor;
};

inline constexpr int kStepTableSize = 21;
inline constexpr StepTableRow kStepTable[kStepTableSize] = {
    {300, 2.74e-06}, {400, 1.98e-06}, {500, 1.46e-06}, {600, 1.1e-06},  {700, 8.5e-07},
    {800, 6.8e-07},  {900, 5.5e-07},  {1000, 4.5e-07}, {1100, 3.8e-07}, {1200, 3.2e-07},
    {1300, 2.8e-07}, {1400, 2.4e-07}, {1500, 2.1e-07}, {1600, 1.8e-07}, {1700, 1.6e-07},
    {1800, 1.5e-07}, {1900, 1.3e-07}, {2000, 1.2e-07}, {3000, 5e-08},   {4000, 3e-08},
    {5000, 1e-08},
};

// The step factor s = 2 dt for a grid of this many points, a preset of this strength (see
// the presets' time-step rules) and this boundary code.
double StepFactorFor(double points, double strength, int boundary);
