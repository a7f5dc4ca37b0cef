// SPDX-License-Identifier: GPL-3.0-or-later
// The observables' sums are made in one pass with their chains side by side; each must keep
// the bits of the straightforward loop that adds its terms in the grid's order.

#include "SimulationTestSupport.h"

#include "sim/HalfBoxReport.h"
#include "sim/StepLoop.h"
#include "sim/Hamiltonian.h"
#include "sim/Observables.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The observables as separate loops, each in the grid's order.
struct Straightforward
{
    double left, right, meanX, energy;
};

Straightforward StraightforwardSums(const CSimulation& s)
{
    const Amplitude* psi = s.Psi();
    // The halves come from the library's own function, so left and right are checked against that
    // function rather than against a loop written here.
    const HalfBoxSums halves = ComputeHalfBoxSums(s.Points(), psi);
    double moment = 0.0;
    for (int i = 0; i < s.Points(); ++i)
        moment += (i * s.Dx()) * (psi[i].re * psi[i].re + psi[i].im * psi[i].im);
    const int last = s.Last();
    // One point's share of the energy, the real part of conj(psi) H psi. The neighbours l and r
    // are passed in so that periodic ends can wrap round.
    const auto Local = [&](int i, int l, int r) {
        const double v = s.Potential()[i];
        return psi[i].re * HamiltonianTerm(psi[l].re, psi[i].re, psi[r].re, v, s.Dx2()) +
               psi[i].im * HamiltonianTerm(psi[l].im, psi[i].im, psi[r].im, v, s.Dx2());
    };
    double energy = 0.0;
    // Point 0 must be added first and the last point last: floating-point addition is not
    // associative, and another order could change the low bits. With fixed ends neither point adds
    // a term.
    if (s.Boundary() == BoundaryPeriodic)
        energy += Local(0, last, 1);
    for (int i = 1; i < last; ++i)
        energy += Local(i, i - 1, i + 1);
    if (s.Boundary() == BoundaryPeriodic)
        energy += Local(last, last - 1, 0);
    const double total = halves.first + halves.second;
    // Two divisions, each rounded; dividing once by total * kEnergyUnit could give different bits.
    return {halves.first, halves.second, moment / total, (energy / total) / kEnergyUnit};
}

std::uint64_t Bits(double value)
{
    // Comparing bit patterns tells 0.0 from -0.0, which == on doubles does not.
    return std::bit_cast<std::uint64_t>(value);
}

struct SumsCase
{
    int points;  // about the pass's block of 256, odd and even
    int boundary;
    std::int64_t steps;
};

class ObservablesSumsTest : public ::testing::TestWithParam<SumsCase>
{
};

TEST_P(ObservablesSumsTest, KeepTheBitsOfTheStraightforwardLoops)
{
    const SumsCase c = GetParam();
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, c.boundary));
    std::vector<double> potential(static_cast<std::size_t>(c.points));
    // A sine with a jump of 2.0 at every seventh point, so neighbouring terms differ and a
    // misplaced one is likely to show in the sums.
    for (int i = 0; i < c.points; ++i)
        potential[static_cast<std::size_t>(i)] =
            0.7 * std::sin(i * 0.37) + (i % 7 == 0 ? 2.0 : 0.0);
    // Sets up again an object that already held 5000 points. The time step shrinks with the square
    // of the grid: 400 points give 0.2 / 640000 = 3.125e-7.
    simulation.SetUp(SetUpRequest::ForFile(
        potential.data(), c.points, 0.2 / (4.0 * c.points * 1.0 * c.points), 0.3, c.boundary));
    RunSteps(simulation, c.steps);
    const Observables o = ComputeObservables(simulation);
    const Straightforward expected = StraightforwardSums(simulation);
    EXPECT_EQ(Bits(o.left), Bits(expected.left));
    EXPECT_EQ(Bits(o.right), Bits(expected.right));
    EXPECT_EQ(Bits(o.meanX), Bits(expected.meanX));
    EXPECT_EQ(Bits(o.energy), Bits(expected.energy));
}

// 511, 512 and 513 lie around two full blocks, and 769 is three blocks plus one point. Zero steps
// check the state as set up.
INSTANTIATE_TEST_SUITE_P(
    BlocksAndEnds, ObservablesSumsTest,
    ::testing::Values(SumsCase{400, BoundaryFixed, 0}, SumsCase{400, BoundaryPeriodic, 37},
                      SumsCase{511, BoundaryFixed, 101}, SumsCase{512, BoundaryPeriodic, 100},
                      SumsCase{513, BoundaryPeriodic, 0}, SumsCase{769, BoundaryFixed, 250},
                      SumsCase{5000, BoundaryPeriodic, 300}, SumsCase{5001, BoundaryFixed, 3}));

}  // namespace
