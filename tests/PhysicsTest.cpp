// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the propagator against physics rather than against its formulas.

#include "SimulationTestSupport.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Re sum conj(psi^{n+1}) psi^n: the leapfrog scheme conserves it exactly in exact
// arithmetic whenever H is Hermitian, so it exposes any asymmetry of the neighbours.
long double Overlap(const Amplitude* later, const Amplitude* earlier, int count)
{
    long double sum = 0.0L;
    for (int i = 0; i < count; ++i)
        sum += static_cast<long double>(later[i].re) * earlier[i].re +
               static_cast<long double>(later[i].im) * earlier[i].im;
    return sum;
}

struct ConservationCase
{
    std::string name;
    std::function<void(CSimulation&)> setUp;
};

std::vector<double> RoughPotential(int count)
{
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = 0.5 * std::sin(0.37 * i) + ((i % 13 == 0) ? 1.5 : 0.0);
    return values;
}

TEST(ConservationTest, OverlapOfSuccessiveStatesIsConserved)
{
    const std::vector<double> rough = RoughPotential(300);
    const std::vector<ConservationCase> cases = {
        {"oscillator, fixed", [](CSimulation& s) { s.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed)); }},
        {"oscillator, periodic",
         [](CSimulation& s) { s.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 50.0, BoundaryPeriodic)); }},
        {"barrier, fixed", [](CSimulation& s) { s.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 5.0, BoundaryFixed)); }},
        {"well, periodic", [](CSimulation& s) { s.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 1000, -10.0, BoundaryPeriodic)); }},
        {"file, fixed",
         [&](CSimulation& s) { s.SetUp(SetUpRequest::ForFile(rough.data(), 300, 1e-6, 0.1, BoundaryFixed)); }},
        {"file, periodic",
         [&](CSimulation& s) {
             s.SetUp(SetUpRequest::ForFile(rough.data(), 300, 1e-6, 0.9, BoundaryPeriodic));
         }},
    };
    for (const ConservationCase& c : cases) {
        CSimulation simulation;
        c.setUp(simulation);
        const int count = simulation.Points();
        const long double initial = Overlap(simulation.Psi(), LeapfrogOf(simulation).Previous(), count);
        ASSERT_GT(initial, 1.0L) << c.name;
        for (int step = 0; step < 3000; ++step)
            simulation.Step();
        const long double final = Overlap(simulation.Psi(), LeapfrogOf(simulation).Previous(), count);
        EXPECT_NEAR(static_cast<double>(final / initial), 1.0, 1e-10) << c.name;
    }
}

double Centre(const CSimulation& simulation)
{
    double weighted = 0.0;
    double total = 0.0;
    for (int i = 0; i < simulation.Points(); ++i) {
        const Amplitude& a = simulation.Psi()[i];
        const double density = a.re * a.re + a.im * a.im;
        weighted += density * i * simulation.Dx();
        total += density;
    }
    return weighted / total;
}

// The group velocity of the fully discrete scheme: sin(omega dt) = dt * lambda(k), with
// lambda(k) = (4/dx^2) sin^2(k dx/2), gives d omega/dk = (2/dx) sin(k dx) / cos(omega dt).
double DiscreteGroupVelocity(double k, double dx, double dt)
{
    const double lambda = (4.0 / (dx * dx)) * std::pow(std::sin(k * dx / 2.0), 2);
    return (2.0 / dx) * std::sin(k * dx) / std::sqrt(1.0 - std::pow(dt * lambda, 2));
}

// A free packet on periodic ends moves at the discrete group velocity, which approaches the
// continuum's 2k only on fine grids.
TEST(GroupVelocityTest, FreePacketMovesAtTheDiscreteGroupVelocity)
{
    constexpr double k = 566.0;
    for (const int points : {500, 2000, 5000}) {
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, points, 0.0, BoundaryPeriodic));  // V = 0 everywhere
        const double dt = LeapfrogOf(simulation).StepFactor() / 2.0;
        const double expected = DiscreteGroupVelocity(k, simulation.Dx(), dt);

        const double start = Centre(simulation);
        const int steps = static_cast<int>(0.3 / (expected * dt));  // about 0.3 of the box
        for (int n = 0; n < steps; ++n)
            simulation.Step();
        const double velocity = (Centre(simulation) - start) / (steps * dt);
        EXPECT_NEAR(velocity / expected, 1.0, 0.005) << "J = " << points;
        if (points == 500) {
            EXPECT_LT(velocity, 0.85 * 2.0 * k) << "coarse grids are visibly slower than 2k";
        }
    }
}

}  // namespace
