// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements follow the Born rule: over many seeds the outcomes pass a chi-square test
// against |psi|^2 and |c_n|^2, where a wrong distribution fails it; and a measurement leaves
// the state it found.
#include "session/Session.h"
#include "sim/Observables.h"
#include "spectrum/BoundStates.h"
#include "spectrum/Measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSeeds = 2000;

// Pearson's chi-square of counts against probabilities (summing to 1).
double ChiSquare(const std::vector<int>& counts, const std::vector<double>& probabilities)
{
    double chi = 0.0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double expected = kSeeds * probabilities[k];
        chi += (counts[k] - expected) * (counts[k] - expected) / expected;
    }
    return chi;
}

std::vector<double> Normalised(std::vector<double> weights)
{
    double total = 0.0;
    for (const double w : weights)
        total += w;
    for (double& w : weights)
        w /= total;
    return weights;
}

// The barrier's packet as it meets the barrier: a state of two parts and a complex phase.
CSession& SplitPacket()
{
    static CSession session;
    static const bool set = [] {
        session.SetUp(Experiment::ForPreset(PresetKind::Barrier, 1000, 0.8, BoundaryFixed));
        session.Run(1500);
        return true;
    }();
    (void)set;
    return session;
}

}  // namespace

// Positions over 2000 seeds, in 20 bins of 50 points: chi-square below its 1 % point with 19
// degrees of freedom (36.19) against |psi|^2, far above it against |psi|.
TEST(MeasurementTest, PositionsFollowTheDensity)
{
    const CSimulation& simulation = SplitPacket().Simulation();
    constexpr int kBins = 20;
    const int width = simulation.Points() / kBins;
    std::vector<int> counts(kBins, 0);
    for (int seed = 1; seed <= kSeeds; ++seed)
        ++counts[static_cast<std::size_t>(
            DrawPosition(simulation, CMeasurementDraws(seed).Next()).point / width)];
    std::vector<double> density(kBins, 0.0);
    std::vector<double> modulus(kBins, 0.0);
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude a = simulation.Psi()[i];
        density[static_cast<std::size_t>(i / width)] += a.re * a.re + a.im * a.im;
        modulus[static_cast<std::size_t>(i / width)] += std::hypot(a.re, a.im);
    }
    // Bins where the density is all but nothing are merged into one, as chi-square wants.
    const auto merged = [&](const std::vector<double>& p) {
        std::vector<double> kept;
        std::vector<int> observed;
        double restP = 0.0;
        int restCount = 0;
        for (int k = 0; k < kBins; ++k) {
            if (p[static_cast<std::size_t>(k)] * kSeeds < 5.0) {
                restP += p[static_cast<std::size_t>(k)];
                restCount += counts[static_cast<std::size_t>(k)];
            } else {
                kept.push_back(p[static_cast<std::size_t>(k)]);
                observed.push_back(counts[static_cast<std::size_t>(k)]);
            }
        }
        kept.push_back(restP + 1e-12);
        observed.push_back(restCount);
        return ChiSquare(observed, kept);
    };
    EXPECT_LT(merged(Normalised(density)), 36.19);
    EXPECT_GT(merged(Normalised(modulus)), 36.19) << "a wrong distribution is rejected";
}

// Energies of a weighted superposition of the oscillator's states 0, 1 and 3 follow |c_n|^2:
// chi-square below 9.21 (1 %, two degrees of freedom); the equal weights are rejected.
TEST(MeasurementTest, EnergiesFollowTheWeights)
{
    CSession session;
    Experiment experiment = Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed);
    experiment.initial = *ParseInitialState("superposition:0:1,1:0.5i,3:-0.2");
    session.SetUp(experiment);
    session.StartFromLevels(8, true);
    session.Run(123);
    std::vector<int> counts(3, 0);
    int elsewhere = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const EnergyOutcome outcome =
            DrawEnergy(session.Simulation(), session.Levels(), CMeasurementDraws(seed).Next());
        EXPECT_NEAR(outcome.captured, 1.0, 1e-9);
        switch (outcome.level) {
        case 0: ++counts[0]; break;
        case 1: ++counts[1]; break;
        case 3: ++counts[2]; break;
        default: ++elsewhere;
        }
    }
    EXPECT_EQ(elsewhere, 0);
    // Levels that miss the state 3 hold only what the others weigh; tavon-batch refuses such a
    // measurement.
    BoundStates lowest = session.Levels();
    lowest.states.resize(3);
    EXPECT_NEAR(DrawEnergy(session.Simulation(), lowest, 0.5).captured, 1.25 / 1.29, 1e-9);
    EXPECT_LT(ChiSquare(counts, Normalised({1.0, 0.25, 0.04})), 9.21);
    EXPECT_GT(ChiSquare(counts, Normalised({1.0, 1.0, 1.0})), 9.21)
        << "a wrong distribution is rejected";
}

// A position measurement leaves a packet at rest at the point, of the stated width, with the
// probability the state had; an energy measurement leaves the level, which stands still.
TEST(MeasurementTest, AMeasurementLeavesTheStateItFound)
{
    CSession session;
    session.SetUp(Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    session.Run(200);
    CSimulation& simulation = session.Simulation();
    const double total = ComputeObservables(simulation).total;
    CollapseToPosition(simulation, 150);
    const Observables atPoint = ComputeObservables(simulation);
    EXPECT_NEAR(atPoint.total / total, 1.0, 1e-12);
    EXPECT_NEAR(atPoint.meanX, 150 * simulation.Dx(), 1e-5) << "a step later, pushed by V";
    double variance = 0.0;
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude a = simulation.Psi()[i];
        variance += (i - 150.0) * (i - 150.0) * (a.re * a.re + a.im * a.im);
    }
    EXPECT_NEAR(std::sqrt(variance / atPoint.total), kMeasuredWidthPoints, 1e-3) << "a step later";

    const BoundStates levels = ComputeBoundStates(simulation, 6, true);
    CollapseToLevel(simulation, levels, 4);
    const double level = levels.energies[4];
    EXPECT_NEAR(ComputeObservables(simulation).energy, level, 1e-9 * std::fabs(level));
    session.Run(500);
    EXPECT_NEAR(ComputeObservables(simulation).energy, level, 1e-9 * std::fabs(level));
    EXPECT_NEAR(ComputeObservables(simulation).total / total, 1.0, 1e-12);
}
