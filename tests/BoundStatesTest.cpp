// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's levels and stationary states against physics: the flat box's exact lattice
// levels, the oscillator's ladder, orthonormal eigenvectors that H maps onto themselves, a
// stationary state that stands still and a superposition that sloshes at (E1 - E0)/hbar.

#include "SimulationTestSupport.h"

#include "spectrum/BoundStates.h"
#include "spectrum/StationaryStart.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

void SetUpFlat(CSimulation& simulation, int points, int boundary)
{
    const std::vector<double> flat(static_cast<std::size_t>(points), 0.0);
    simulation.SetUp(SetUpRequest::ForFile(flat.data(), points, 1e-9, 0.25, boundary));
}

void SetUpOscillator(CSimulation& simulation, int points, int boundary = BoundaryFixed)
{
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, points, 10.0, boundary));
}

// |H psi - E psi| at the largest sample, for the points a step updates.
double Residual(const CSimulation& simulation, const std::vector<double>& psi, double energy)
{
    const int points = simulation.Points();
    const bool periodic = simulation.Boundary() == BoundaryPeriodic;
    double largest = 0.0;
    for (int i = periodic ? 0 : 1; i < (periodic ? points : points - 1); ++i) {
        const double left = psi[static_cast<std::size_t>((i + points - 1) % points)];
        const double right = psi[static_cast<std::size_t>((i + 1) % points)];
        const double centre = psi[static_cast<std::size_t>(i)];
        const double h =
            (2.0 * centre - left - right) / simulation.Dx2() + simulation.Potential()[i] * centre;
        largest = std::max(largest, std::fabs(h - energy * centre));
    }
    return largest;
}

TEST(BoundStatesTest, FlatBoxHasTheLatticesExactLevels)
{
    for (const int points : {300, 5000}) {
        CSimulation simulation;
        SetUpFlat(simulation, points, BoundaryFixed);
        const int interior = points - 2;
        const int count = points == 300 ? interior : 40;  // every level of the small grid
        const BoundStates levels = ComputeBoundStates(simulation, count, false);
        ASSERT_EQ(levels.Count(), count);
        for (int n = 1; n <= count; ++n) {
            const double s = std::sin(n * kPi / (2.0 * (interior + 1)));
            const double exact = (4.0 / simulation.Dx2()) * s * s;
            EXPECT_NEAR(levels.schemeEnergies[n - 1], exact, 1e-12 * exact)
                << "J = " << points << ", n = " << n;
        }
        // Flat: V = 0 at the walls, so no level lies below it.
        EXPECT_FALSE(levels.IsBound(0));
    }
}

TEST(BoundStatesTest, RingHasTheLatticesExactLevelsInPairs)
{
    constexpr int kPoints = 1000;
    CSimulation simulation;
    SetUpFlat(simulation, kPoints, BoundaryPeriodic);
    const BoundStates levels = ComputeBoundStates(simulation, 21, true);
    const double norm = 4.0 / simulation.Dx2();
    for (int level = 0; level < 21; ++level) {
        const int k = (level + 1) / 2;  // 0, 1, 1, 2, 2, ...
        const double s = std::sin(k * kPi / kPoints);
        EXPECT_NEAR(levels.schemeEnergies[level], norm * s * s, 1e-12 * norm) << level;
    }
}

// The free ring's levels come in pairs 4/dx^2 sin^2(pi m/J); up to a third of the way up
// each pair's two states are found apart (once a member near n = J/3 came out a mixture),
// every level within 1e-12 of its exact value, every state an eigenvector to 1e-10 |H| and
// orthogonal to its neighbours.
TEST(BoundStatesTest, TheFreeRingsPairsAreSeparatedAllTheWayUp)
{
    for (const int points : {300, 500, 1000, 2000, 3000}) {
        SCOPED_TRACE(points);
        CSimulation simulation;
        SetUpFlat(simulation, points, BoundaryPeriodic);
        const int count = points / 3 + 4;
        const BoundStates levels = ComputeBoundStates(simulation, count, true);
        ASSERT_EQ(levels.Count(), count);
        const double norm = 4.0 / simulation.Dx2();
        for (int level = 0; level < count; ++level) {
            const int m = (level + 1) / 2;
            const double s = std::sin(m * kPi / points);
            const double exact = norm * s * s;
            EXPECT_NEAR(levels.schemeEnergies[level], exact, 1e-12 * std::max(exact, norm / points))
                << "level " << level;
            const auto& psi = levels.states[level];
            EXPECT_LT(Residual(simulation, psi, levels.schemeEnergies[level]), 1e-10 * norm)
                << "level " << level;
            for (int other = std::max(0, level - 4); other < level; ++other) {
                double overlap = 0.0;
                for (std::size_t i = 0; i < psi.size(); ++i)
                    overlap += psi[i] * levels.states[other][i];
                EXPECT_NEAR(overlap, 0.0, 1e-10) << level << " and " << other;
            }
        }
    }
}

// A wall of height h on the points 400 ... 599 of 1000: beyond a few energy units the wells
// beside it are boxes of their own, with the lattice's exact levels (fixed ends: two wells of
// 399 points, a pair; periodic ends: one well of 800 around the ring). Right however high the
// wall, up to the largest the scheme's units hold; beyond, no level is given at all.
TEST(BoundStatesTest, LevelsStayRightUnderAnyFiniteWall)
{
    struct Case
    {
        double height;
        double tolerance;  // relative: the wall's own leak at the lower heights
    };
    for (const Case c : {Case{1e5, 1e-6}, Case{1e11, 1e-10}, Case{1e13, 1e-10}, Case{1e20, 1e-10},
                         Case{1e100, 1e-10}, Case{1e170, 1e-10}, Case{1e300, 1e-10}}) {
        std::vector<double> values(1000, 0.0);
        std::fill(values.begin() + 400, values.begin() + 600, c.height);
        for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
            SCOPED_TRACE(testing::Message() << "h = " << c.height << ", boundary " << boundary);
            CSimulation simulation;
            simulation.SetUp(SetUpRequest::ForFile(values.data(), 1000, 1e-9, 0.25, boundary));
            const BoundStates levels = ComputeBoundStates(simulation, 2, true);
            const double kinetic = 4.0 / simulation.Dx2();
            const auto boxLevel = [&](int interior, int n) {
                const double s = std::sin(n * kPi / (2.0 * (interior + 1)));
                return kinetic * s * s;
            };
            const double first = boxLevel(boundary == BoundaryFixed ? 399 : 800, 1);
            const double second = boundary == BoundaryFixed ? first : boxLevel(800, 2);
            EXPECT_NEAR(levels.schemeEnergies[0], first, c.tolerance * first);
            EXPECT_NEAR(levels.schemeEnergies[1], second, c.tolerance * second);
            for (int n = 0; n < 2; ++n)
                EXPECT_LT(Residual(simulation, levels.states[n], levels.schemeEnergies[n]),
                          1e-10 * kinetic)
                    << n;
        }
    }
    std::vector<double> overflowing(1000, 0.0);
    std::fill(overflowing.begin() + 400, overflowing.begin() + 600, 1e304);
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForFile(overflowing.data(), 1000, 1e-9, 0.25, BoundaryFixed));
    EXPECT_THROW(ComputeBoundStates(simulation, 2, true), LevelsUnavailable)
        << "1e304 energy units are infinite in the scheme's";
    EXPECT_THROW(LevelEnergies(simulation, 0, 2), LevelsUnavailable);
}

struct OrthonormalCase
{
    const char* name;
    int points;
    int boundary;
    bool random;  // a rough potential instead of the oscillator
};

TEST(BoundStatesTest, StatesAreOrthonormalEigenvectors)
{
    const OrthonormalCase cases[] = {{"oscillator, fixed", 5000, BoundaryFixed, false},
                                     {"oscillator, periodic", 5000, BoundaryPeriodic, false},
                                     {"rough, periodic", 3001, BoundaryPeriodic, true},
                                     {"flat ring, degenerate pairs", 2000, BoundaryPeriodic, true}};
    for (const OrthonormalCase& c : cases) {
        CSimulation simulation;
        if (!c.random) {
            SetUpOscillator(simulation, c.points, c.boundary);
        } else {
            std::vector<double> potential(static_cast<std::size_t>(c.points), 0.0);
            if (std::string(c.name).rfind("rough", 0) == 0) {
                std::mt19937_64 generator(3);
                std::uniform_real_distribution<double> value(0.0, 2.0);
                for (double& v : potential)
                    v = value(generator);
            }
            simulation.SetUp(
                SetUpRequest::ForFile(potential.data(), c.points, 1e-10, 0.25, c.boundary));
        }
        const BoundStates levels = ComputeBoundStates(simulation, 20, true);
        ASSERT_EQ(levels.states.size(), 20u) << c.name;
        const double norm = 4.0 / simulation.Dx2();
        for (int a = 0; a < 20; ++a) {
            const auto& psi = levels.states[a];
            EXPECT_LT(Residual(simulation, psi, levels.schemeEnergies[a]), 1e-10 * norm)
                << c.name << ", level " << a;
            for (int b = 0; b <= a; ++b) {
                double overlap = 0.0;
                for (std::size_t i = 0; i < psi.size(); ++i)
                    overlap += psi[i] * levels.states[b][i];
                EXPECT_NEAR(overlap, a == b ? 1.0 : 0.0, 1e-10) << c.name << ", " << a << ", " << b;
            }
            EXPECT_TRUE(std::is_sorted(levels.schemeEnergies.begin(), levels.schemeEnergies.end()));
        }
    }
}

// hbar omega (n + 1/2) with omega = sqrt(2 K 320356): V = (K/2) x^2 for a mass of 1/2.
TEST(BoundStatesTest, OscillatorLadder)
{
    CSimulation simulation;
    SetUpOscillator(simulation, 5000);
    const BoundStates levels = ComputeBoundStates(simulation, 10, false);
    const double omega = std::sqrt(2.0 * 10.0 * kEnergyUnit);
    for (int n = 0; n < 10; ++n) {
        const double exact = omega * (n + 0.5);
        EXPECT_NEAR(levels.schemeEnergies[n], exact, 1e-4 * exact) << n;
        EXPECT_DOUBLE_EQ(levels.energies[n], levels.schemeEnergies[n] / kEnergyUnit);
        EXPECT_TRUE(levels.IsBound(n)) << "far below V at the walls, " << levels.wallEnergy;
    }
}

// The energies alone, by bisection, are the levels of the full solution, and the Sturm count
// of an energy between two levels is the number below it.
TEST(BoundStatesTest, EnergiesAloneAndCountsAgreeWithTheStates)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation simulation;
        SetUpOscillator(simulation, 1200, boundary);
        const BoundStates levels = ComputeBoundStates(simulation, 30, false);
        const std::vector<double> alone = LevelEnergies(simulation, 10, 20);
        for (int k = 0; k < 20; ++k)
            EXPECT_NEAR(alone[k], levels.energies[10 + k], 1e-9 * levels.energies[10 + k]) << k;
        for (int n = 1; n < 30; ++n)
            EXPECT_EQ(LevelsBelow(simulation, (levels.energies[n - 1] + levels.energies[n]) / 2),
                      n);
        EXPECT_EQ(WallEnergy(simulation), levels.wallEnergy);
    }
}

TEST(BoundStatesTest, CountsOutsideTheGridAreRefused)
{
    CSimulation simulation;
    SetUpOscillator(simulation, 300);
    EXPECT_EQ(LevelCount(simulation), 298);
    for (const int count : {0, -1, 299})
        EXPECT_THROW(ComputeBoundStates(simulation, count), std::invalid_argument) << count;
    EXPECT_EQ(ComputeBoundStates(simulation, 298, false).Count(), 298);
    CSimulation empty;
    EXPECT_THROW(ComputeBoundStates(empty, 1), std::invalid_argument);
}

std::vector<double> Density(const CSimulation& simulation)
{
    std::vector<double> density;
    for (int i = 0; i < simulation.Points(); ++i)
        density.push_back(simulation.Psi()[i].re * simulation.Psi()[i].re +
                          simulation.Psi()[i].im * simulation.Psi()[i].im);
    return density;
}

TEST(BoundStatesTest, StationaryStateStandsStill)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation simulation;
        SetUpOscillator(simulation, 400, boundary);
        StartFromInitialState(simulation, InitialState{InitialState::Kind::State, 3});
        const std::vector<double> start = Density(simulation);
        const double peak = *std::max_element(start.begin(), start.end());
        simulation.Steps(10000);
        const std::vector<double> end = Density(simulation);
        double change = 0.0;
        for (std::size_t i = 0; i < start.size(); ++i)
            change = std::max(change, std::fabs(end[i] - start[i]));
        // Measured: 4e-15 of the peak after 10000 steps (rounding only).
        EXPECT_LT(change, 1e-9 * peak) << "boundary " << boundary;
        EXPECT_EQ(simulation.StepCount(), 10000);
    }
}

// <x>(t) of the superposition of the two lowest oscillator states is a cosine of the period
// 2 pi / (E1 - E0); its upward crossings of the mean are found by linear interpolation.
TEST(BoundStatesTest, SuperpositionSloshesWithTheLevelsPeriod)
{
    CSimulation simulation;
    SetUpOscillator(simulation, 400);
    const BoundStates levels = ComputeBoundStates(simulation, 2, true);
    StartFromStates(simulation, InitialState{InitialState::Kind::Superposition, 0, 1}, levels);
    const double period = 2.0 * kPi / (levels.schemeEnergies[1] - levels.schemeEnergies[0]);
    const auto mean = [&] {
        double sum = 0.0, weighted = 0.0;
        for (int i = 0; i < simulation.Points(); ++i) {
            const Amplitude a = simulation.Psi()[i];
            const double rho = a.re * a.re + a.im * a.im;
            sum += rho;
            weighted += (i * simulation.Dx()) * rho;
        }
        return weighted / sum;
    };
    const auto steps = static_cast<int>(3.2 * period / simulation.TimeStep());
    std::vector<double> crossings;
    double before = mean() - 0.5;
    for (int n = 0; n < steps; ++n) {
        simulation.Step();
        const double now = mean() - 0.5;
        if (before < 0.0 && now >= 0.0)
            crossings.push_back(simulation.Time() - simulation.TimeStep() * now / (now - before));
        before = now;
    }
    ASSERT_GE(crossings.size(), 3u);
    const double measured = (crossings.back() - crossings.front()) / (crossings.size() - 1);
    EXPECT_NEAR(measured, period, 1e-4 * period);
}

TEST(BoundStatesTest, InitialStateTexts)
{
    struct Case
    {
        const char* text;
        bool valid;
        InitialState expected;
    };
    const Case cases[] = {
        {"packet", true, {}},
        {"state:0", true, {InitialState::Kind::State, 0}},
        {"state:12", true, {InitialState::Kind::State, 12}},
        {"superposition:0,1", true, {InitialState::Kind::Superposition, 0, 1}},
        {"superposition:4,2", true, {InitialState::Kind::Superposition, 4, 2}},
        {"state:", false, {}},
        {"state:-1", false, {}},
        {"state:1.5", false, {}},
        {"state:1x", false, {}},
        {"superposition:1", false, {}},
        {"superposition:2,2", false, {}},
        {"superposition:1,", false, {}},
        {"superposition:1,2,3", false, {}},
        {"state:9999999999", false, {}},
        {"gauss", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseInitialState(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.expected) << c.text;
            EXPECT_EQ(InitialStateText(*parsed), c.text);
        }
    }
}

// Clicks on levels build the start: each click adds the level's state once more, a click with
// the modifier removes it, and with no state left the packet starts.
TEST(BoundStatesTest, ClicksOnLevelsBuildTheSuperposition)
{
    struct Case
    {
        const char* before;
        int n;
        bool remove;
        const char* after;
    };
    const Case cases[] = {
        {"packet", 1, false, "superposition:1:1"},
        {"superposition:1:1", 1, false, "superposition:1:2"},
        {"superposition:1:2", 3, false, "superposition:1:2,3:1"},
        {"superposition:1:2,3:1", 1, true, "superposition:3:1"},
        {"superposition:3:1", 3, true, "packet"},
        {"packet", 2, true, "packet"},
        {"state:2", 2, false, "superposition:2:2"},
        {"superposition:0,1", 0, true, "superposition:1:1"},
        {"superposition:0:1,1:0.5i", 1, false, "superposition:0:1,1:1+0.5i"},
        {"superposition:0:1,1:-1", 1, false, "superposition:0:1"},  // a weight that comes to 0
    };
    for (const Case& c : cases) {
        const auto before = ParseInitialState(c.before);
        ASSERT_TRUE(before) << c.before;
        EXPECT_EQ(InitialStateText(AfterLevelClick(*before, c.n, c.remove)), c.after)
            << c.before << (c.remove ? " without " : " with ") << c.n;
    }
}

// The shares |c_n|^2 / sum |c|^2 of a start, by n.
TEST(BoundStatesTest, LevelSharesAreTheNormalisedWeights)
{
    EXPECT_TRUE(LevelShares(InitialState{}).empty());
    const std::vector<double> shares = LevelShares(*ParseInitialState("superposition:0:1,1:0.5i,3:-0.2"));
    const double total = 1.0 + 0.25 + 0.04;
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_DOUBLE_EQ(shares[0], 1.0 / total);
    EXPECT_DOUBLE_EQ(shares[1], 0.25 / total);
    EXPECT_EQ(shares[2], 0.0);
    EXPECT_DOUBLE_EQ(shares[3], 0.04 / total);
    EXPECT_EQ(LevelShares(*ParseInitialState("superposition:2,0")), (std::vector<double>{0.5, 0.0, 0.5}));
}

}  // namespace
