// SPDX-License-Identifier: GPL-3.0-or-later
// The split-operator and Crank–Nicolson schemes against physics: the continuum's transmission,
// energy, speed and period for the split-operator; the grid's transmission and exact
// stationary states for Crank–Nicolson; unitarity and the account of T and R for both.
#include "schemes/CrankNicolson.h"
#include "schemes/ProgramSchemes.h"
#include "schemes/SplitOperator.h"
#include "session/Session.h"
#include "spectrum/SpectralLevels.h"
#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/ScatteringRegion.h"
#include "sim/StabilityBound.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// The textbook's value for the default barrier (V = 0.8, E = 1): the continuum's rectangular
// barrier averaged over the packet's momenta.
constexpr double kTextbookBarrierT = 0.7647;

Experiment Barrier(int points, double strength, const char* scheme)
{
    Experiment e = Experiment::ForPreset(PresetKind::Barrier, points, strength, BoundaryFixed);
    e.scheme = scheme;
    return e;
}

double SumOfSquares(const CSimulation& s)
{
    double sum = 0.0;
    for (int i = 0; i < s.Points(); ++i)
        sum += s.Psi()[i].re * s.Psi()[i].re + s.Psi()[i].im * s.Psi()[i].im;
    return sum;
}

// T at the end of a run with layers of 0.1 until the packet has left.
Observables BarrierRun(const Experiment& experiment)
{
    Experiment e = experiment;
    e.physics.absorbingWidth = 0.1;
    e.length = {RunLength::Kind::Auto, 0, 0.0};
    CSession session;
    session.SetUp(e);
    StepLoopHooks hooks;
    hooks.finished = [&] { return ScatteringSettled(ComputeObservables(session.Simulation())); };
    session.Run(*session.StepsOfTheRun(), hooks);
    return ComputeObservables(session.Simulation());
}

}  // namespace

// The table lists the three schemes first, the leapfrog first (the experiment's default), in
// the order the window's settings of 1.0 count them; those after them follow.
TEST(SchemesTest, TheTableOffersTheThreeSchemesWithTheLeapfrogFirst)
{
    const char* const original[] = {"leapfrog", "split-operator", "crank-nicolson"};
    ASSERT_GE(ProgramSchemes().size(), std::size(original));
    for (std::size_t i = 0; i < std::size(original); ++i)
        EXPECT_EQ(ProgramSchemes()[i].name, original[i]);
    EXPECT_EQ(ProgramSchemes().front().name, Experiment{}.scheme);
    for (const Scheme& scheme : ProgramSchemes()) {
        CSession session;
        session.SetUp(Barrier(300, 0.8, std::string(scheme.name).c_str()));
        EXPECT_EQ(session.Simulation().Propagator().LimitsTheTimeStep(), scheme.name == "leapfrog");
    }
}

// The numbers the window's settings remember a scheme by mean what they meant in the settings
// files already written, wherever a row is added; and a row's stability bound is its
// propagator's.
TEST(SchemesTest, ASchemesSettingsNumberAndStabilityBoundAreItsOwn)
{
    const std::pair<int, const char*> written[] = {
        {0, "leapfrog"}, {1, "split-operator"}, {2, "crank-nicolson"}, {3, "split-operator-4"}};
    for (const auto& [number, name] : written) {
        const Scheme* scheme = SchemeOfSettingsNumber(number, ProgramSchemes());
        ASSERT_NE(scheme, nullptr) << number;
        EXPECT_EQ(scheme->name, name);
    }
    for (const Scheme& scheme : ProgramSchemes()) {
        EXPECT_EQ(SchemeOfSettingsNumber(scheme.settingsNumber, ProgramSchemes()), &scheme)
            << scheme.name << ": its number is its own";
        EXPECT_EQ(scheme.make()->LimitsTheTimeStep(), scheme.hasStabilityBound) << scheme.name;
    }
    EXPECT_EQ(SchemeOfSettingsNumber(-1, ProgramSchemes()), nullptr);
}

// The split-operator's kinetic energy is the continuum's, so on the dialog's grid it gives the
// textbook's transmission where the leapfrog gives the grid's (0.306 at J = 500, 0.656 at
// J = 1000); what is left is the barrier's few sample points.
TEST(SchemesTest, TheSplitOperatorGivesTheTextbooksTransmissionOnAClassroomGrid)
{
    const struct
    {
        int points;
        double tolerance;  // relative to the textbook's value
    } cases[] = {{500, 0.06}, {1000, 0.015}};
    for (const auto& c : cases) {
        const Observables split = BarrierRun(Barrier(c.points, 0.8, "split-operator"));
        EXPECT_NEAR(split.transmitted, kTextbookBarrierT, c.tolerance * kTextbookBarrierT)
            << "J = " << c.points;
        EXPECT_NEAR(split.transmitted + split.reflected + split.inside, 1.0, 1e-12);
        const Observables leapfrog = BarrierRun(Barrier(c.points, 0.8, "leapfrog"));
        EXPECT_GT(std::fabs(leapfrog.transmitted - kTextbookBarrierT), 0.1 * kTextbookBarrierT);
    }
}

// A free packet under the split-operator: its energy is the continuum's k0^2 + 1/(4 S^2)
// (S^2 = spread / 4, the variance of |psi|^2) and stays so; its centre moves at 2 k0.
TEST(SchemesTest, AFreePacketOfTheSplitOperatorHasTheContinuumsEnergyAndSpeed)
{
    CSession session;
    session.SetUp(Barrier(500, 0.0, "split-operator"));
    const CSimulation& s = session.Simulation();
    const double spread = PhysicsOptions{}.Spread();
    const double expected = 1.0 + (1.0 / spread) / kEnergyUnit;  // 1.000624
    const Observables start = ComputeObservables(s);
    EXPECT_NEAR(start.energy, expected, 1e-6);
    constexpr int kSteps = 200;
    session.Run(kSteps);
    const Observables later = ComputeObservables(s);
    EXPECT_NEAR(later.energy, expected, 1e-6);
    const double speed = (later.meanX - start.meanX) / (later.time - start.time);
    EXPECT_NEAR(speed / (2.0 * kWaveNumber), 1.0, 1e-4);
}

// The oscillator's coherent packet crosses the centre every half period pi / omega,
// omega^2 = 2 K (scheme units; V = omega^2 x^2 / 4 for hbar^2 / 2m = 1): the split-operator
// keeps the period to 1e-4 where the leapfrog's grid makes it 10 % long at J = 400.
TEST(SchemesTest, TheSplitOperatorsOscillatorKeepsThePeriod)
{
    Experiment e = Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed);
    e.scheme = "split-operator";
    CSession session;
    session.SetUp(e);
    const CSimulation& s = session.Simulation();
    const double omega = std::sqrt(2.0 * (10.0 * kEnergyUnit));
    const double centre = 0.5;
    for (const double crossing : {std::numbers::pi / omega, 2.0 * std::numbers::pi / omega}) {
        // <x> at the two steps around the crossing, and the time where the line between them
        // passes the centre.
        while (s.Time() + s.TimeStep() < crossing)
            session.Run(1);
        const Observables before = ComputeObservables(s);
        session.Run(1);
        const Observables after = ComputeObservables(s);
        const double t = before.time + (centre - before.meanX) * (after.time - before.time) /
                                           (after.meanX - before.meanX);
        EXPECT_NEAR(t / crossing, 1.0, 1e-4);
    }
}

// Its stability unbounded, the split-operator takes a step ten times the table's on J = 1000
// and still gives the textbook's T within 1.5 %; the phase a step turns (k^2 dt, |V| dt)
// stays below a radian there, and twice as long a step is warned of.
TEST(SchemesTest, TheSplitOperatorTakesALongerStepWithinItsAccuracy)
{
    Experiment e = Barrier(1000, 0.8, "split-operator");
    const double table = e.TimeStep();
    e.timeStep = 10.0 * table;
    ASSERT_FALSE(ExperimentProblem(e, ProgramSchemes()));
    EXPECT_NEAR(BarrierRun(e).transmitted, kTextbookBarrierT, 0.015 * kTextbookBarrierT);
    CSession session;
    session.SetUp(e);
    EXPECT_EQ(session.Simulation().TimeStep(), 10.0 * table);
    EXPECT_FALSE(session.Warnings().LongStep()) << session.Warnings().stepPhase;
    e.timeStep = 20.0 * table;
    session.SetUp(e);
    EXPECT_TRUE(session.Warnings().LongStep()) << session.Warnings().stepPhase;
}

// Without layers both schemes keep sum |psi|^2 over 1e5 steps, at both kinds of ends.
TEST(SchemesTest, BothSchemesKeepTheNormWithoutLayers)
{
    for (const char* scheme : {"split-operator", "crank-nicolson"}) {
        for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
            Experiment e = Barrier(128, 0.8, scheme);
            e.boundary = boundary;
            CSession session;
            session.SetUp(e);
            const double start = SumOfSquares(session.Simulation());
            session.Run(100000);
            EXPECT_NEAR(SumOfSquares(session.Simulation()) / start, 1.0, 1e-12)
                << scheme << ", boundary " << boundary;
        }
    }
}

// With layers, T + R + what is inside the scatterer stays 1 at every step: the account of each
// side's layer adds exactly what the damping took.
TEST(SchemesTest, TransmissionReflectionAndInsideAddUpToOneAtEveryStep)
{
    for (const char* scheme : {"split-operator", "crank-nicolson", "split-operator-4"}) {
        for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
            Experiment e = Barrier(500, 0.8, scheme);
            e.boundary = boundary;
            e.physics.absorbingWidth = 0.1;
            CSession session;
            session.SetUp(e);
            double worst = 0.0;
            double absorbed = 0.0;
            StepLoopHooks hooks;
            hooks.every = 1;
            hooks.observe = [&](const CSimulation& s) {
                const Observables o = ComputeObservables(s);
                worst = std::max(worst, std::fabs(o.transmitted + o.reflected + o.inside - 1.0));
                absorbed = o.absorbed;
            };
            session.Run(2500, hooks);
            EXPECT_LT(worst, 1e-12) << scheme << ", boundary " << boundary;
            EXPECT_GT(absorbed, 0.9) << scheme;  // the layers did take the packet
        }
    }
}

// Crank–Nicolson's physics is the grid's: with a time step ten times the leapfrog's stability
// bound it still gives the grid's transmission (which it tends to for any dt, since each
// energy passes the barrier by the grid's H), and at a hundred times it stays finite.
TEST(SchemesTest, CrankNicolsonGivesTheGridsTransmissionFarBeyondTheLeapfrogsBound)
{
    constexpr int kPoints = 2000;
    CSession barrier;
    barrier.SetUp(Barrier(kPoints, 0.8, "leapfrog"));
    const CSimulation& grid = barrier.Simulation();
    const std::vector<double> potential(grid.Potential(), grid.Potential() + kPoints);
    std::vector<double> samples;
    for (const double v : potential)
        samples.push_back(v / kEnergyUnit);
    const double bound = ComputeStabilityBound(grid.Grid()).timeStepLimit;
    for (const double factor : {10.0, 100.0}) {
        Experiment e = Experiment::ForSamples(PresetKind::File, samples, BoundaryFixed);
        e.timeStep = factor * bound;
        e.physics.start = 0.25;
        e.scheme = "crank-nicolson";
        const Observables o = BarrierRun(e);
        EXPECT_TRUE(std::isfinite(o.transmitted) && std::isfinite(o.energy)) << factor;
        if (factor == 10.0) {
            CSession session;
            session.SetUp(e);
            const CSimulation& s = session.Simulation();
            const auto theory =
                PacketTransmission(s.Grid(), FindScatteringRegion(s.Grid(), 0.1), s.WaveNumber(),
                                   PhysicsOptions{}.Spread(), s.PacketStart());
            ASSERT_TRUE(theory);
            EXPECT_NEAR(o.transmitted, theory->grid, 2e-5);
        }
    }
}

// A stationary state of the grid stands still under Crank–Nicolson to rounding: its factor is
// exactly the scheme's. Under the split-operator a state of its own H moves only by the
// splitting's error.
TEST(SchemesTest, AStationaryStateOfCrankNicolsonStandsStill)
{
    Experiment e = Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed);
    e.scheme = "crank-nicolson";
    e.initial = {InitialState::Kind::State, 3, 1};
    CSession session;
    session.SetUp(e);
    session.StartFromLevels(0, true);
    ASSERT_TRUE(session.StartedFromStates());
    const CSimulation& s = session.Simulation();
    const std::vector<Amplitude> start(s.Psi(), s.Psi() + s.Points());
    session.Run(5000);
    double largest = 0.0;
    for (int j = 0; j < s.Points(); ++j) {
        const double before =
            start[static_cast<std::size_t>(j)].re * start[static_cast<std::size_t>(j)].re +
            start[static_cast<std::size_t>(j)].im * start[static_cast<std::size_t>(j)].im;
        const double now = s.Psi()[j].re * s.Psi()[j].re + s.Psi()[j].im * s.Psi()[j].im;
        largest = std::max(largest, std::fabs(now - before));
    }
    EXPECT_LT(largest, 1e-12);
}

// The split-operator's H is the continuum's oscillator to rounding: its levels are
// omega (n + 1/2) (hbar^2 / 2m = 1: omega = sqrt(2 K), scheme units) where the grid's are
// below by up to 0.2 % at J = 400. Its stationary states then move only by the splitting's
// error, of order dt^2 [V, k^2]: measured 4e-9 of the peak density over 5000 steps.
TEST(SchemesTest, TheSplitOperatorsLevelsAreTheContinuumOscillatorsAndItsStatesNearlyStandStill)
{
    Experiment e = Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed);
    e.scheme = "split-operator";
    e.initial = {InitialState::Kind::State, 3, 1};
    CSession session;
    session.SetUp(e);
    session.StartFromLevels(6, true);
    ASSERT_TRUE(session.StartedFromStates());
    const double omega = std::sqrt(2.0 * (10.0 * kEnergyUnit));
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(session.Levels().schemeEnergies[static_cast<std::size_t>(n)] /
                        (omega * (n + 0.5)),
                    1.0, 1e-11)
            << n;

    const CSimulation& s = session.Simulation();
    const std::vector<Amplitude> start(s.Psi(), s.Psi() + s.Points());
    session.Run(5000);
    double largest = 0.0;
    double peak = 0.0;
    for (int j = 0; j < s.Points(); ++j) {
        const Amplitude a = start[static_cast<std::size_t>(j)];
        const double before = a.re * a.re + a.im * a.im;
        const double now = s.Psi()[j].re * s.Psi()[j].re + s.Psi()[j].im * s.Psi()[j].im;
        largest = std::max(largest, std::fabs(now - before));
        peak = std::max(peak, before);
    }
    EXPECT_LT(largest, 1e-7 * peak);
}

// Above the dense solution's limit the split-operator's levels are refused with a reason.
TEST(SchemesTest, TheSplitOperatorsLevelsAreRefusedOnGridsBeyondTheDenseLimit)
{
    CSession session;
    session.SetUp(Barrier(kMostSpectralPoints + 2, 0.8, "split-operator"));
    try {
        session.StartFromLevels(3, false);
        FAIL() << "levels given";
    } catch (const LevelsUnavailable& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("dense matrix"), std::string::npos);
    }
}

// The fourth-order split operator's error at a fixed time falls sixteen times for every halving
// of dt, Strang's four times (against a run of the fourth order with 16 times the finest
// steps), at both kinds of ends; the two share the H, so that only the time's error differs.
TEST(SchemesTest, TheFourthOrderSplitOperatorsErrorFallsSixteenfoldPerHalving)
{
    constexpr double kTime = 2e-4;
    const auto psiAfter = [&](const char* scheme, int boundary, int steps) {
        Experiment e = Barrier(500, 0.8, scheme);
        e.boundary = boundary;
        e.timeStep = kTime / steps;
        CSession session;
        session.SetUp(e);
        session.Run(steps);
        const Amplitude* psi = session.Simulation().Psi();
        return std::vector<Amplitude>(psi, psi + session.Simulation().Points());
    };
    const auto distance = [](const std::vector<Amplitude>& a, const std::vector<Amplitude>& b) {
        double largest = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i)
            largest = std::max(largest, std::hypot(a[i].re - b[i].re, a[i].im - b[i].im));
        return largest;
    };
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        const std::vector<Amplitude> exact = psiAfter("split-operator-4", boundary, 12800);
        for (const auto& [scheme, ratio] :
             {std::pair{"split-operator", 4.0}, std::pair{"split-operator-4", 16.0}}) {
            const double coarse = distance(psiAfter(scheme, boundary, 400), exact);
            const double fine = distance(psiAfter(scheme, boundary, 800), exact);
            EXPECT_GT(coarse, 1e-6) << "far above the rounding";
            EXPECT_NEAR(coarse / fine, ratio, 0.1 * ratio) << scheme << ", boundary " << boundary;
        }
    }
}

// The window's manual page, written by hand, counts the settings' schemes as the table does:
// a row added without the page fails here.
TEST(SchemesTest, TheManualPageCountsEveryScheme)
{
    std::ifstream page(TAVON_MANUAL_PAGE);
    ASSERT_TRUE(page) << TAVON_MANUAL_PAGE;
    const std::string text((std::istreambuf_iterator<char>(page)),
                           std::istreambuf_iterator<char>());
    std::string flat;
    for (const char c : text)
        flat += c == '\n' ? ' ' : c;
    const std::size_t method = flat.find("Method, the scheme: ");
    ASSERT_NE(method, std::string::npos);
    const std::string list = flat.substr(method, flat.find(';', method) - method);
    const auto entry = [](std::size_t i) {
        return (i == 0 ? ": " : ", ") + std::to_string(i) + " ";
    };
    for (std::size_t i = 0; i < ProgramSchemes().size(); ++i)
        EXPECT_NE(list.find(entry(i)), std::string::npos) << i << ": " << list;
    EXPECT_EQ(list.find(entry(ProgramSchemes().size())), std::string::npos) << list;
}
