// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetUpWarnings.h"

#include "Simulation.h"

#include <cmath>

SetUpWarnings ComputeSetUpWarnings(const CSimulation& simulation)
{
    SetUpWarnings warnings;
    warnings.unstable = !IsStableTimeStep(simulation, simulation.TimeStep());
    if (warnings.unstable)
        warnings.bound = ComputeStabilityBound(simulation);
    warnings.kdx = std::fabs(simulation.WaveNumber()) * simulation.Dx();
    return warnings;
}
