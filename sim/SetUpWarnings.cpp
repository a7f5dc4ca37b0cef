// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetUpWarnings.h"

#include "AbsorbingLayers.h"

#include <cmath>

// Checks a set-up's time step against the stability bound, records the packet's |k| dx, and
// measures what part of a wave function lies in the absorbing layers. Results go back to the
// caller; nothing is stored here.
SetUpWarnings ComputeSetUpWarnings(const Lattice& grid, double timeStep, double waveNumber,
                                   bool boundedStep)
{
    SetUpWarnings warnings;
    warnings.unstable = boundedStep && !IsStableTimeStep(grid, timeStep);
    if (warnings.unstable)
        warnings.bound = ComputeStabilityBound(grid);
    warnings.kdx = std::fabs(waveNumber) * grid.dx;
    return warnings;
}

double ShareInAbsorbingLayers(const CAbsorbingLayers& layers, const Amplitude* psi, int points)
{
    if (layers.Width() <= 0.0)
        return 0.0;
    double inLayers = 0.0;
    double total = 0.0;
    for (int i = 0; i < points; ++i) {
        const double density = psi[i].re * psi[i].re + psi[i].im * psi[i].im;
        total += density;
        if (i < layers.LeftEnd() || i >= layers.RightBegin())
            inLayers += density;
    }
    // A wave function of zeros gives 0 rather than 0/0.
    return total > 0.0 ? inLayers / total : 0.0;
}
