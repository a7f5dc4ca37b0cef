// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetUpWarnings.h"

#include "Simulation.h"

#include <cmath>

SetUpWarnings ComputeSetUpWarnings(const CSimulation& simulation)
{
    SetUpWarnings warnings;
    warnings.unstable = !IsStableTimeStep(simulation.Grid(), simulation.TimeStep());
    if (warnings.unstable)
        warnings.bound = ComputeStabilityBound(simulation.Grid());
    warnings.kdx = std::fabs(simulation.WaveNumber()) * simulation.Dx();
    return warnings;
}

double ShareInAbsorbingLayers(const CSimulation& simulation)
{
    const CAbsorbingLayers& layers = simulation.AbsorbingLayers();
    if (layers.Width() <= 0.0)
        return 0.0;
    const Amplitude* psi = simulation.Psi();
    double inLayers = 0.0;
    double total = 0.0;
    for (int i = 0; i < simulation.Points(); ++i) {
        const double density = psi[i].re * psi[i].re + psi[i].im * psi[i].im;
        total += density;
        if (i < layers.LeftEnd() || i >= layers.RightBegin())
            inLayers += density;
    }
    return total > 0.0 ? inLayers / total : 0.0;
}
