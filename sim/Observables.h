// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CSimulation;

// What can be measured on the current wave function, in one place for the report, the time
// series, the sweeps and the window's status line.
struct Observables
{
    std::int64_t step = 0;  // steps since the set-up, as the tables count them
    double time = 0.0;      // t = (1 + step) dt for the leapfrog, step dt for the others
    // The steps the first state lies from t = 0 (CPropagator::FirstStateStep): the pictures
    // and the status line label a state with step + this, its own steps from t = 0.
    std::int64_t firstStateStep = 0;
    double left = 0.0;      // sum of |psi|^2 over points 0 ... J/2, as the report sums it
    double right = 0.0;     // over points J/2 + 1 ... J - 1
    double total = 0.0;     // left + right
    double pLeft = 0.0;     // left / total
    double pRight = 0.0;    // right / total
    double meanX = 0.0;     // <x> = sum x |psi|^2 / sum |psi|^2, box units
    double energy = 0.0;    // <E> = Re sum conj(psi) (H psi) / sum |psi|^2, energy units

    // With absorbing layers: shares of the start total that are to the right (the
    // transmission T) and to the left (the reflection R) of the scattering region
    // (ScatteringRegion.h), counting what the layers took on each side; what the layers took
    // on both sides; what is in the scattering region, and what is between the layers.
    // T + R + inside = 1; T and R do not change once the packet has left the scatterer.
    bool scattering = false;
    // The potential scatters (ScatteringRegion.h): flat beside both layers. Elsewhere, as in
    // a well, what lies right and left of the region says nothing of a transmission,
    // and the pictures show no T and R. True unless a simulation says otherwise.
    bool scatterer = true;
    double transmitted = 0.0;
    double reflected = 0.0;
    double absorbed = 0.0;
    double inside = 0.0;
    double between = 0.0;
    double remaining = 1.0;  // what the layers have not taken yet: 1 - absorbed, unrounded
};

// The state's own number of steps from t = 0 (t = that many dt), as the window shows it.
inline std::int64_t ShownStep(const Observables& o)
{
    return o.step + o.firstStateStep;
}

// T and R are final to kSettledInTheBox (InputLimits.h): with layers, less than that share of
// the start total is left in the box.
bool ScatteringSettled(const Observables& o);

// Where a run until the packet has left ends (tavon-batch's --time auto, a lesson's
// "time auto" in the window): T and R of the simulation are final.
bool PacketHasLeft(const CSimulation& simulation);

// Requires a simulation. H is the scheme's own: the three-point second difference with the
// simulation's boundary, plus the potential. Sums run in ascending point order.
Observables ComputeObservables(const CSimulation& simulation);
