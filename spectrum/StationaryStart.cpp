// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationaryStart.h"

#include "BoundStates.h"

#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double SumOfSquares(const Amplitude* psi, int points)
{
    double sum = 0.0;
    for (int i = 0; i < points; ++i)
        sum += psi[i].re * psi[i].re + psi[i].im * psi[i].im;
    return sum;
}

}  // namespace

void StartFromStates(CSimulation& simulation, const InitialState& initial,
                     const BoundStates& levels)
{
    if (initial.IsPacket())
        return;
    std::vector<int> members{initial.n};
    if (initial.kind == InitialState::Kind::Superposition)
        members.push_back(initial.m);
    const int points = simulation.Points();
    // As much probability as the packet of the set-up.
    const double weight =
        std::sqrt(SumOfSquares(simulation.Psi(), points) / static_cast<double>(members.size()));
    std::vector<Amplitude> atZero(static_cast<std::size_t>(points));
    std::vector<Amplitude> atFirst(static_cast<std::size_t>(points));
    for (const int level : members) {
        const std::vector<double>& state = levels.states[static_cast<std::size_t>(level)];
        const Amplitude c = simulation.Propagator().StationaryFactor(
            levels.schemeEnergies[static_cast<std::size_t>(level)]);
        for (std::size_t i = 0; i < state.size(); ++i) {
            const double value = weight * state[i];
            atZero[i].re += value;
            atFirst[i].re += c.re * value;
            atFirst[i].im += c.im * value;
        }
    }
    simulation.StartFromLevels(atZero.data(), atFirst.data());
}

void StartFromInitialState(CSimulation& simulation, const InitialState& initial)
{
    if (initial.IsPacket())
        return;
    StartFromStates(simulation, initial,
                    ComputeBoundStates(simulation, initial.LevelsNeeded(), true));
}
