// SPDX-License-Identifier: GPL-3.0-or-later
// The momentum distribution against the known transform of a Gaussian: a packet
// exp(-(x - x0)^2 / (4 S^2)) exp(i k0 x) has |phi(k)|^2 a Gaussian about k0 of standard
// deviation 1/(2S).

#include "SimulationTestSupport.h"

#include "spectrum/MomentumDistribution.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// One row of the table: the packet to build and, through width, energy and direction, the answer
// its transform must give. Adding a row to the suite needs no other change as long as the packet
// fades out well before the ends of the box.
struct GaussianCase
{
    const char* name;
    int boundary;
    double width;   // S, box units
    double energy;  // k0 = 566 sqrt(E)
    int direction;  // +1 right, -1 left
};

// A flat box of 5000 points holding the packet, centred in the box.
void SetUpPacket(CSimulation& simulation, const GaussianCase& c)
{
    // Comes first because Points() and Dx() below are read from the simulation it sets up.
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.0, c.boundary));
    const double k0 = c.direction * kWaveNumber * std::sqrt(c.energy);
    std::vector<Amplitude> psi(static_cast<std::size_t>(simulation.Points()));
    for (int i = 0; i < simulation.Points(); ++i) {
        const double x = i * simulation.Dx();
        const double envelope = std::exp(-(x - 0.5) * (x - 0.5) / (4.0 * c.width * c.width));
        psi[static_cast<std::size_t>(i)] = {envelope * std::cos(k0 * x),
                                            envelope * std::sin(k0 * x)};
    }
    // Forcing the ends to zero costs no accuracy: with S = 0.02 the envelope there is exp(-0.25 /
    // 0.0016), about 1e-68.
    if (c.boundary == BoundaryFixed)
        psi.front() = psi.back() = {0.0, 0.0};  // the walls
    simulation.ReplaceWaveFunction(psi.data());
}

class MomentumDistributionTest : public ::testing::TestWithParam<GaussianCase>
{
};

// Sums the sampled density into norm, mean and spread, then compares it point by point, since a
// wrong shape could still have the right moments.
TEST_P(MomentumDistributionTest, IsTheGaussiansKnownTransform)
{
    const GaussianCase& c = GetParam();
    CSimulation simulation;
    SetUpPacket(simulation, c);
    CMomentumDistribution distribution;
    const std::vector<MomentumSample>& samples = distribution.Compute(simulation);
    // Stops the test here on failure, because the spacing below reads samples[1].
    ASSERT_GE(samples.size(), 2u);

    const double centre = c.direction * std::sqrt(c.energy);
    // For S = 0.02 this is 25 / 566, about 0.044.
    const double spread = 1.0 / (2.0 * c.width) / kWaveNumber;  // in units of 566
    // One spacing serves the whole sum, so the samples must be evenly spaced and in ascending k.
    const double spacing = samples[1].k - samples[0].k;
    double norm = 0.0;
    double mean = 0.0;
    for (const MomentumSample& s : samples) {
        norm += s.density * spacing;
        mean += s.k * s.density * spacing;
    }
    double variance = 0.0;
    for (const MomentumSample& s : samples)
        variance += (s.k - mean) * (s.k - mean) * s.density * spacing;
    // The packet is written with a peak modulus of 1, so unit norm does not come from SetUpPacket.
    EXPECT_NEAR(norm, 1.0, 1e-12);
    EXPECT_NEAR(mean, centre, 1e-6 * std::fabs(centre));
    EXPECT_NEAR(std::sqrt(variance), spread, 1e-6 * spread);

    // Sample by sample, the continuous density.
    const double peak = 1.0 / (std::sqrt(2.0 * std::numbers::pi) * spread);
    double largestError = 0.0;
    for (const MomentumSample& s : samples) {
        const double z = (s.k - centre) / spread;
        largestError = std::max(largestError, std::fabs(s.density - peak * std::exp(-0.5 * z * z)));
    }
    // Measured against the peak, as a relative error would mean nothing in the tails, where the
    // density is nearly zero.
    EXPECT_LT(largestError, 1e-6 * peak);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MomentumDistributionTest,
    ::testing::Values(GaussianCase{"periodic", BoundaryPeriodic, 0.02, 1.0, +1},
                      GaussianCase{"periodic, to the left", BoundaryPeriodic, 0.02, 1.0, -1},
                      GaussianCase{"periodic, wide, fast", BoundaryPeriodic, 0.05, 2.25, +1},
                      GaussianCase{"fixed", BoundaryFixed, 0.02, 1.0, +1},
                      GaussianCase{"fixed, to the left, narrow", BoundaryFixed, 0.01, 4.0, -1}),
    [](const ::testing::TestParamInfo<GaussianCase>& table) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
        // "periodic, to the left" becomes "periodic__to_the_left".
        std::string name = table.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// The transform's plan is made once per size, not per frame.
TEST(MomentumDistributionPlanTest, IsMadeOncePerSize)
{
    CSimulation simulation;
    CMomentumDistribution distribution;
    // The rows share one distribution and PlansMade() is a running count, so their order matters:
    // a change of boundary at 2000 points keeps it at 1, and 3000 points raises it to 2.
    for (const auto& [points, boundary, plans] :
         {std::tuple{2000, BoundaryPeriodic, 1}, std::tuple{2000, BoundaryPeriodic, 1},
          std::tuple{2000, BoundaryFixed, 1}, std::tuple{3000, BoundaryFixed, 2},
          std::tuple{3000, BoundaryPeriodic, 2}}) {
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, points, 0.8, boundary));
        const std::size_t count = distribution.Compute(simulation).size();
        EXPECT_EQ(count, static_cast<std::size_t>(points));
        EXPECT_EQ(distribution.PlansMade(), plans) << points;
    }
}

}  // namespace
