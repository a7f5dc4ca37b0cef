// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "ObservablesCsv.h"

#include "sim/Simulation.h"

#include <optional>

// The theory the pictures' caption shows beside a run, with --theory: that of its scheme's own
// H, the grid's (the leapfrog, Crank-Nicolson: T_grid of the tables) or the spectral one (the
// split operator: SpectralPacketTransmission); none where the scheme's has none.
struct CaptionTheory
{
    std::optional<double> transmission;
    bool spectral = false;
};
CaptionTheory CaptionTheoryFor(const CSimulation& simulation, const BatchOptions& options,
                               const TheoryColumns& columns);
