// SPDX-License-Identifier: GPL-3.0-or-later
#include "StationaryStart.h"

#include "BoundStates.h"

#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <complex>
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
    // The states are orthonormal, so the weighted sum carries the sum of |weight|^2, which scale
    // divides out. For weights 1 and 1 and a packet sum of 50, scale = sqrt(50 / 2) = 5 and each
    // state brings 25.
    const std::vector<InitialState::Term> terms = initial.ScaledTerms();
    double norm = 0.0;
    for (const InitialState::Term& term : terms)
        norm += std::norm(term.weight);
    const int points = simulation.Points();
    // As much probability as the packet of the set-up, shared as the weights say.
    const double scale = std::sqrt(SumOfSquares(simulation.Psi(), points) / norm);
    std::vector<Amplitude> atZero(static_cast<std::size_t>(points));
    std::vector<Amplitude> atFirst(static_cast<std::size_t>(points));
    for (const InitialState::Term& term : terms) {
        // term.n counts from 0 and is not checked, so levels must hold at least n + 1 states.
        const std::vector<double>& state = levels.states[static_cast<std::size_t>(term.n)];
        // The factor takes the energy in scheme units, hence schemeEnergies and not energies.
        const Amplitude c = simulation.Propagator().StationaryFactor(
            levels.schemeEnergies[static_cast<std::size_t>(term.n)]);
        const std::complex<double> weight = scale * term.weight;
        for (std::size_t i = 0; i < state.size(); ++i) {
            if (weight.imag() == 0.0) {  // a real weight, as the equal superposition has
                const double value = weight.real() * state[i];
                atZero[i].re += value;
                atFirst[i].re += c.re * value;
                atFirst[i].im += c.im * value;
                continue;
            }
            // The complex product c (re + i im) written out: c = 0.8 - 0.6i times i gives 0.6 +
            // 0.8i.
            const double re = weight.real() * state[i];
            const double im = weight.imag() * state[i];
            atZero[i].re += re;
            atZero[i].im += im;
            atFirst[i].re += c.re * re - c.im * im;
            atFirst[i].im += c.re * im + c.im * re;
        }
    }
    // Only now is the packet replaced; scale above had to be read from it first.
    simulation.StartFromLevels(atZero.data(), atFirst.data());
}

// Testing for the packet here as well spares it the eigenvalue computation, which would otherwise
// run before StartFromStates could return.
void StartFromInitialState(CSimulation& simulation, const InitialState& initial)
{
    if (initial.IsPacket())
        return;
    StartFromStates(simulation, initial,
                    ComputeBoundStates(simulation, initial.LevelsNeeded(), true));
}
