// SPDX-License-Identifier: GPL-3.0-or-later
// The leapfrog's stability bound: the extreme eigenvalues of the scheme's H, checked against
// closed forms and against the growth of the scheme itself.

#include "SimulationTestSupport.h"

#include "sim/StabilityBound.h"
#include "sim/SturmCount.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Largest |psi|^2 of the current array; infinite once any value is not finite.
double Peak(const CSimulation& simulation)
{
    double peak = 0.0;
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude& a = simulation.Psi()[i];
        const double density = a.re * a.re + a.im * a.im;
        if (!std::isfinite(density))
            return std::numeric_limits<double>::infinity();
        peak = std::max(peak, density);
    }
    return peak;
}

TEST(StabilityBoundTest, FreeParticleHasTheClosedFormSpectrum)
{
    constexpr double kPi = std::numbers::pi;
    for (const int points : {300, 301, 1000}) {
        for (const double shift : {0.0, 12345.0}) {
            CSimulation fixed;
            PrepareGrid(fixed, points, BoundaryFixed, 1e-7, [&](int) { return shift; });
            // Fixed ends: the J - 2 inner points, eigenvalues (4/dx^2) sin^2(pi m / (2 (J - 1))).
            const int inner = points - 2;
            const double dx2 = fixed.Dx2();
            const double fixedTop = shift + (4.0 / dx2) * std::pow(std::sin(kPi * inner / (2.0 * (inner + 1))), 2);
            EXPECT_NEAR(ComputeStabilityBound(fixed.Grid()).spectralRadius, fixedTop, 1e-12 * fixedTop) << points;

            CSimulation periodic;
            PrepareGrid(periodic, points, BoundaryPeriodic, 1e-7, [&](int) { return shift; });
            // Periodic ends: (4/dx^2) sin^2(pi m / J), m = 0 ... J - 1.
            const double periodicTop = shift + (4.0 / dx2) * std::pow(std::sin(kPi * (points / 2) / points), 2);
            EXPECT_NEAR(ComputeStabilityBound(periodic.Grid()).spectralRadius, periodicTop, 1e-12 * periodicTop)
                << points;
        }
    }
}

// One halving at a time, as the straightforward bisection makes them.
double BisectOneAtATime(const GridHamiltonian& h, int k, double lowest, double highest)
{
    SturmScratch scratch;
    const double kinetic = 4.0 * std::fabs(h.offDiagonal);
    const bool graded = std::max(std::fabs(lowest), std::fabs(highest)) > 1e6 * kinetic;
    const double extentTolerance = 1e-14 * std::max(std::fabs(lowest), std::fabs(highest));
    const auto tolerance = [&] {
        return graded ? 1e-14 * (kinetic + std::max(std::fabs(lowest), std::fabs(highest)))
                      : extentTolerance;
    };
    while (highest - lowest > tolerance()) {
        const double middle = lowest + (highest - lowest) / 2.0;
        if (middle <= lowest || middle >= highest)
            break;
        if (CountBelow(h, middle, scratch) >= k)
            highest = middle;
        else
            lowest = middle;
    }
    return lowest + (highest - lowest) / 2.0;
}

// The bisection counts several halvings' midpoints at once, lane by lane: it lands on the bits
// of one halving at a time, at both ends, for the lowest, a middle and the highest level, on a
// rough potential, a free grid (whose ring has pairs of equal levels, and pivots near zero),
// and a graded one whose potential dwarfs the kinetic part.
TEST(StabilityBoundTest, SeveralHalvingsAtOnceLandOnTheBitsOfOneAtATime)
{
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> rough(1001);
    for (double& v : rough)
        v = uniform(generator);
    const std::vector<std::function<double(int)>> potentials = {
        [&](int i) { return 3e4 * rough[static_cast<std::size_t>(i)]; }, [](int) { return 0.0; },
        [](int i) { return i % 7 == 0 ? 1e13 : -2e3; }};
    for (const auto& potential : potentials) {
        for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
            CSimulation simulation;
            PrepareGrid(simulation, 1001, boundary, 1e-9, potential);
            const GridHamiltonian h = UpdatedHamiltonian(simulation.Grid());
            const double radius = 2.0 / simulation.Dx2();
            double lowest = h.Diagonal(0);
            double highest = lowest;
            for (int i = 0; i < h.size; ++i) {
                lowest = std::min(lowest, h.Diagonal(i));
                highest = std::max(highest, h.Diagonal(i));
            }
            for (const int k : {1, 2, h.size / 2, h.size / 2 + 1, h.size}) {
                const double expected = BisectOneAtATime(h, k, lowest - radius, highest + radius);
                const double actual = BisectEigenvalue(h, k, lowest - radius, highest + radius);
                EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(double)), 0)
                    << "level " << k << ", boundary " << boundary << ": " << expected << " "
                    << actual;
            }
        }
    }
}

// A deep well: the lowest eigenvalue, not the highest, sets the bound.
TEST(StabilityBoundTest, ADeepWellBoundsFromBelow)
{
    CSimulation simulation;
    PrepareGrid(simulation, 400, BoundaryPeriodic, 1e-7, [](int) { return -5e7; });
    const double bound = ComputeStabilityBound(simulation.Grid()).spectralRadius;
    EXPECT_NEAR(bound, 5e7, 1e-6 * 5e7);
}

// The scheme itself: just below the limit the amplitudes stay bounded, just above they grow.
TEST(StabilityBoundTest, TheSchemeGrowsExactlyBeyondTheLimit)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation probe;
        PrepareGrid(probe, 300, boundary, 1e-7, [](int i) { return 3e5 * std::sin(0.1 * i) + 1e5 * (i % 7); });
        const double limit = ComputeStabilityBound(probe.Grid()).timeStepLimit;
        for (const double factor : {0.995, 1.005}) {
            CSimulation simulation;
            PrepareGrid(simulation, 300, boundary, 2.0 * limit * factor,
                        [](int i) { return 3e5 * std::sin(0.1 * i) + 1e5 * (i % 7); }, 0.4);
            const double start = Peak(simulation);
            for (int n = 0; n < 20000; ++n)
                simulation.Step();
            EXPECT_EQ(IsStableTimeStep(simulation.Grid(), limit * factor), factor < 1.0);
            if (factor < 1.0)
                EXPECT_LT(Peak(simulation), 100.0 * start) << "boundary " << boundary;
            else
                EXPECT_GT(Peak(simulation), 1e6 * start) << "boundary " << boundary;
        }
    }
}

// The window's first oscillator is stable, though the simple bound
// dt * max(|V_min|, V_max + 4/dx^2) < 1 cannot tell: the exact bound must not cry wolf.
TEST(StabilityBoundTest, TheFirstOscillatorIsStableByTheExactBoundOnly)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    const StabilityBound bound = ComputeStabilityBound(simulation.Grid());
    const double dt = LeapfrogOf(simulation).StepFactor() / 2.0;
    EXPECT_GT(dt * bound.simpleBound, 1.0);
    EXPECT_TRUE(bound.IsStable(dt)) << dt * bound.spectralRadius;
    EXPECT_TRUE(IsStableTimeStep(simulation.Grid(), dt));
    EXPECT_LE(bound.spectralRadius, bound.simpleBound);
}

TEST(StabilityBoundTest, APotentialThatIsNotFiniteIsNamed)
{
    CSimulation simulation;
    PrepareGrid(simulation, 300, BoundaryFixed, 1e-9, [](int i) {
        return i == 17 ? std::numeric_limits<double>::infinity() : 0.0;
    });
    const StabilityBound bound = ComputeStabilityBound(simulation.Grid());
    EXPECT_FALSE(bound.finitePotential);
    EXPECT_EQ(bound.firstNonFinitePoint, 17);
    EXPECT_FALSE(bound.IsStable(0.0));
    EXPECT_FALSE(IsStableTimeStep(simulation.Grid(), 0.0));
}

}  // namespace
