// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StabilityBound.h"

#include <optional>

class CSimulation;

// What a set-up warns of, found once when it is made and shown by both front ends.
struct SetUpWarnings
{
    // Above this |k| dx the grid has fewer than about 12 points per wavelength and the
    // lattice's dispersion shows.
    static constexpr double kCoarseGrid = 0.5;

    // The time step lies at or above the stability bound, or the potential is not finite;
    // then the bound, for the message.
    bool unstable = false;
    std::optional<StabilityBound> bound;
    double kdx = 0.0;  // |k| dx of the packet

    bool CoarseGrid() const { return kdx > kCoarseGrid; }
};

// Requires a simulation that is set up (J >= 4).
SetUpWarnings ComputeSetUpWarnings(const CSimulation& simulation);
