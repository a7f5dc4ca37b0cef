// SPDX-License-Identifier: GPL-3.0-or-later
// The exact first step: the leapfrog's physical mode alone, so that sum |psi|^2 stands still
// and T is what the scheme's norm counts, against the exact formulas.

#include "SimulationTestSupport.h"

#include "sim/ExactFirstStep.h"
#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/ScatteringRegion.h"
#include "sim/StepLoop.h"
#include "sim/Units.h"
#include "spectrum/BoundStates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

SetUpRequest Barrier(int points, FirstStep first, double absorb = 0.0)
{
    PhysicsOptions options;
    options.firstStep = first;
    options.absorbingWidth = absorb;
    return SetUpRequest::ForPreset(PresetKind::Barrier, points, 0.8, BoundaryFixed, options);
}

// The largest change of sum |psi|^2 over the steps, relative to its start.
double Swing(const SetUpRequest& request, int steps)
{
    CSimulation simulation;
    simulation.SetUp(request);
    double lowest = ComputeObservables(simulation).total;
    double highest = lowest;
    for (int n = 0; n < steps; ++n) {
        simulation.Step();
        const double total = ComputeObservables(simulation).total;
        lowest = std::min(lowest, total);
        highest = std::max(highest, total);
    }
    return (highest - lowest) / highest;
}

// On the dialog's default grid the Euler start swings by per cents, the exact one not at all.
TEST(ExactFirstStepTest, KeepsTheSumOfTheDensityStill)
{
    EXPECT_GT(Swing(Barrier(500, FirstStep::Euler), 3000), 1e-2) << "the second mode's beat";
    EXPECT_LT(Swing(Barrier(500, FirstStep::Exact), 3000), 1e-10);
}

// From a stationary state E of H the scheme's own step is the factor sqrt(1 - (dt E)^2) - i dt E.
TEST(ExactFirstStepTest, IsTheSchemesPhysicalModeOnAnEigenstate)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, boundary));
        const BoundStates levels = ComputeBoundStates(simulation, 6, true);
        for (int n : {0, 5}) {
            const std::vector<double>& state = levels.states[static_cast<std::size_t>(n)];
            std::vector<Amplitude> psi(state.size());
            for (std::size_t i = 0; i < state.size(); ++i)
                psi[i] = {state[i], 0.0};
            const auto first = ExactFirstLevel(simulation.Grid(), simulation.TimeStep(), psi.data());
            ASSERT_TRUE(first.has_value());
            const double x = simulation.TimeStep() * levels.schemeEnergies[static_cast<std::size_t>(n)];
            const double re = std::sqrt(1.0 - x * x);
            for (std::size_t i = 0; i < state.size(); ++i) {
                EXPECT_NEAR((*first)[i].re, re * state[i], 1e-12) << n << ", " << i;
                EXPECT_NEAR((*first)[i].im, -x * state[i], 1e-12) << n << ", " << i;
            }
        }
    }
    CSimulation unstable;
    std::vector<double> steep(600, 0.0);
    unstable.SetUp(SetUpRequest::ForFile(steep.data(), 600, 7.3e-7, 0.25, BoundaryFixed));
    EXPECT_FALSE(ExactFirstLevel(unstable.Grid(), unstable.TimeStep(), unstable.Psi()).has_value())
        << "above the stability bound the modes are not of modulus 1";
}

// Run until settled, T agrees with the theory that counts as the scheme's norm does, for both
// starts on the coarse grids where dt E is not small.
TEST(ExactFirstStepTest, TransmissionIsTheSchemesTheoryOnCoarseGrids)
{
    for (const int points : {300, 400, 500, 600}) {
        for (const FirstStep first : {FirstStep::Euler, FirstStep::Exact}) {
            SCOPED_TRACE(testing::Message() << "J = " << points << ", "
                                            << (first == FirstStep::Exact ? "exact" : "Euler"));
            CSimulation simulation;
            simulation.SetUp(Barrier(points, first, 0.1));
            const auto theory = PacketTransmission(
                simulation.Grid(), FindScatteringRegion(simulation.Grid(), 0.1),
                simulation.WaveNumber(), kGaussianSpread, simulation.PacketStart(),
                {simulation.TimeStep(), first});
            ASSERT_TRUE(theory.has_value());
            StepLoopHooks hooks;
            hooks.finished = [&] { return ScatteringSettled(ComputeObservables(simulation)); };
            RunSteps(simulation, 1'000'000, hooks);
            EXPECT_NEAR(ComputeObservables(simulation).transmitted, theory->grid, 2e-6);
        }
    }
}

}  // namespace
