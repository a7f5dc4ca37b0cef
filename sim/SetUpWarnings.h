// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Amplitude.h"
#include "Lattice.h"
#include "StabilityBound.h"

#include <optional>

class CAbsorbingLayers;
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

    // The split-operator's step turns the packet's phase by k^2 dt and the potential's by
    // |V| dt; above a radian the splitting's error shows (the default barrier's T moves by 1 %
    // at 1.4 rad, by 0.1 % at 0.7). 0 for the other schemes.
    static constexpr double kLongStepPhase = 1.0;
    double stepPhase = 0.0;

    // The share of the packet the absorbing layers send back at its momenta (LayerReflection);
    // above kLayerReflection T and R are off by more than the theory's agreement with them.
    static constexpr double kLayerReflection = 1e-4;
    double layerReflection = 0.0;

    bool CoarseGrid() const { return kdx > kCoarseGrid; }
    bool LayersReflect() const { return layerReflection > kLayerReflection; }
    bool LongStep() const { return stepPhase > kLongStepPhase; }
};

// Requires a grid of J >= 4 points; k is the packet's wave number. The stability bound is
// looked for only where the scheme's step is bounded (boundedStep, the leapfrog's).
SetUpWarnings ComputeSetUpWarnings(const Lattice& grid, double timeStep, double waveNumber,
                                   bool boundedStep);

// Above this share of sum |psi|^2 inside the absorbing layers at the start, the layers take
// part of the packet before it has met the scatterer, and T and R may be off by as much: more
// than the 2e-5 to which they agree with the theory. (The standard packet's tail puts 1.1e-5
// into layers of 0.1.)
inline constexpr double kStartInLayers = 2e-5;
// The share of sum |psi|^2 of a wave function of `points` values inside the absorbing layers.
double ShareInAbsorbingLayers(const CAbsorbingLayers& layers, const Amplitude* psi, int points);
// The same for a simulation's present wave function (defined with CSimulation).
double ShareInAbsorbingLayers(const CSimulation& simulation);
