// SPDX-License-Identifier: GPL-3.0-or-later
// A session sets an experiment up with the scheme it names: a scheme is one class and one row
// of a schemes' table, here a test's exact free propagation beside the leapfrog.
#include "ExactFreePropagator.h"

#include "session/Session.h"
#include "schemes/ProgramSchemes.h"
#include "sim/Leapfrog.h"
#include "sim/Observables.h"
#include "spectrum/BoundStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

namespace {

// The program's table and one row more (made on first use: the program's table is another
// file's).
const std::vector<Scheme>& Table()
{
    static const std::vector<Scheme> table = [] {
        std::vector<Scheme> rows(ProgramSchemes().begin(), ProgramSchemes().end());
        rows.push_back(kExactFreeScheme);
        return rows;
    }();
    return table;
}

// The free packet on a ring of 300 points (the barrier at height 0), started exactly.
Experiment FreeRing(const char* scheme)
{
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 300, 0.0, BoundaryPeriodic);
    experiment.physics.firstStep = FirstStep::Exact;
    experiment.scheme = scheme;
    return experiment;
}

TEST(SessionTest, AnExperimentNamesASchemeOfTheSessionsTable)
{
    const Experiment free = FreeRing("exact-free");
    ASSERT_TRUE(ExperimentProblem(free, ProgramSchemes()));
    EXPECT_EQ(*ExperimentProblem(free, ProgramSchemes()),
              "method must be " + SchemeNames(ProgramSchemes()) + ", not 'exact-free'");
    EXPECT_FALSE(ExperimentProblem(free, Table()));
    std::string names;
    for (const Scheme& scheme : ProgramSchemes())
        names += std::string(scheme.name) + ", ";
    names.replace(names.size() - 2, 2, " or exact-free");
    EXPECT_EQ(SchemeNames(Table()), names);

    CSession session(Table());
    session.SetUp(free);
    EXPECT_NE(dynamic_cast<const CExactFreePropagator*>(&session.Simulation().Propagator()), nullptr);
    session.SetUp(FreeRing("leapfrog"));
    EXPECT_NE(dynamic_cast<const CLeapfrog*>(&session.Simulation().Propagator()), nullptr);
}

// The run's steps follow the scheme's clock: t = n dt for the free scheme, (1 + n) dt for the
// leapfrog.
TEST(SessionTest, StepsOfARunFollowTheClockOfTheScheme)
{
    CSession session(Table());
    Experiment free = FreeRing("exact-free");
    free.length = {RunLength::Kind::Time, 0, 10.0 * free.TimeStep()};
    session.SetUp(free);
    EXPECT_EQ(session.StepsOfTheRun(), 10);
    free.scheme = "leapfrog";
    session.SetUp(free);
    EXPECT_EQ(session.StepsOfTheRun(), 9);
}

// Physics through the table: the leapfrog, started in its physical modes, turns each plane wave
// by e^(-i theta_m) a step with sin theta_m = dt E_m; the exact evolution by e^(-i dt E_m). At
// the same time the two runs differ by exactly what that dispersion predicts (Parseval), while
// each keeps the norm.
TEST(SessionTest, TheLeapfrogDiffersFromTheExactFreeRunByItsDispersionAlone)
{
    constexpr int kLeapfrogSteps = 40;
    CSession exact(Table());
    exact.SetUp(FreeRing("exact-free"));
    CSession leapfrog;
    leapfrog.SetUp(FreeRing("leapfrog"));
    const auto& free = dynamic_cast<const CExactFreePropagator&>(exact.Simulation().Propagator());
    const int points = exact.Simulation().Points();
    const std::vector<Amplitude> start(exact.Simulation().Psi(), exact.Simulation().Psi() + points);
    const std::vector<CExactFreePropagator::Complex> modes = free.Modes(start);

    exact.Run(kLeapfrogSteps + 1);
    leapfrog.Run(kLeapfrogSteps);
    const double dt = leapfrog.Simulation().TimeStep();
    ASSERT_EQ(exact.Simulation().Time(), leapfrog.Simulation().Time());

    double predicted = 0.0;
    for (int m = 0; m < points; ++m) {
        const double e = free.Energy(m);
        const double leapfrogPhase = (1.0 + kLeapfrogSteps) * std::asin(dt * e);
        const double exactPhase = (1.0 + kLeapfrogSteps) * (dt * e);
        predicted += std::norm(modes[static_cast<std::size_t>(m)]) *
                     std::norm(std::polar(1.0, -leapfrogPhase) - std::polar(1.0, -exactPhase));
    }
    predicted = std::sqrt(points * predicted);
    double difference = 0.0;
    double startNorm = 0.0;
    double exactNorm = 0.0;
    for (int j = 0; j < points; ++j) {
        const Amplitude a = exact.Simulation().Psi()[j];
        const Amplitude b = leapfrog.Simulation().Psi()[j];
        difference += (a.re - b.re) * (a.re - b.re) + (a.im - b.im) * (a.im - b.im);
        startNorm += start[static_cast<std::size_t>(j)].re * start[static_cast<std::size_t>(j)].re +
                     start[static_cast<std::size_t>(j)].im * start[static_cast<std::size_t>(j)].im;
        exactNorm += a.re * a.re + a.im * a.im;
    }
    difference = std::sqrt(difference);
    EXPECT_GT(predicted, 1e-3 * std::sqrt(startNorm));  // the dispersion shows
    EXPECT_NEAR(difference, predicted, 1e-9 * std::sqrt(startNorm));
    EXPECT_NEAR(exactNorm, startNorm, 1e-10 * startNorm);
}

// A start from the grid's levels goes through the scheme's own factor for a stationary state:
// under the exact scheme the state only turns, by e^(-i E t), and no warning speaks of the
// leapfrog's stability bound, which is not this scheme's.
TEST(SessionTest, AStationaryStateTurnsByTheSchemesOwnFactor)
{
    Experiment experiment = FreeRing("exact-free");
    experiment.initial = {InitialState::Kind::State, 2, 1};
    CSession session(Table());
    session.SetUp(experiment);
    session.StartFromLevels(0, true);
    ASSERT_TRUE(session.StartedFromStates());
    const CSimulation& simulation = session.Simulation();
    const std::vector<Amplitude> start(simulation.Psi(), simulation.Psi() + simulation.Points());
    constexpr int kSteps = 25;
    session.Run(kSteps);
    const double energy = session.Levels().schemeEnergies[2];
    const Amplitude turn = simulation.Propagator().StationaryFactor(kSteps * energy);
    double largest = 0.0;
    for (int j = 0; j < simulation.Points(); ++j) {
        const Amplitude a = start[static_cast<std::size_t>(j)];
        const Amplitude expected{turn.re * a.re - turn.im * a.im, turn.re * a.im + turn.im * a.re};
        largest = std::max({largest, std::fabs(simulation.Psi()[j].re - expected.re),
                            std::fabs(simulation.Psi()[j].im - expected.im)});
    }
    EXPECT_LT(largest, 1e-12);

    EXPECT_EQ(session.Warnings().kdx, 0.0);  // a stationary start has no packet's wavelength
}

// A time step far beyond the leapfrog's bound: the leapfrog's set-up warns, the exact scheme's
// does not.
TEST(SessionTest, OnlyASchemeWithAStabilityLimitWarnsOfIt)
{
    Experiment experiment =
        Experiment::ForSamples(PresetKind::File, std::vector<double>(300, 0.0), BoundaryPeriodic);
    experiment.timeStep = 1e-3;
    experiment.physics.start = 0.5;
    ASSERT_FALSE(ExperimentProblem(experiment, ProgramSchemes()));
    for (const auto& [scheme, warns] : {std::pair{"leapfrog", true}, std::pair{"exact-free", false}}) {
        experiment.scheme = scheme;
        CSession session(Table());
        session.SetUp(experiment);
        EXPECT_EQ(session.Warnings().unstable, warns) << scheme;
        EXPECT_EQ(session.Warnings().bound.has_value(), warns) << scheme;
        EXPECT_GT(session.Warnings().kdx, 0.0) << scheme;
    }
}

}  // namespace

namespace {

// A weighted superposition of the oscillator's states 0, 1 and 3 with complex weights.
Experiment WeightedOscillator()
{
    Experiment experiment = Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed);
    experiment.initial = *ParseInitialState("superposition:0:1,1:0.5i,3:-0.2");
    return experiment;
}

}  // namespace

// A superposition with complex weights: its <x> at every time is the sum over the pairs of its
// states of their weights, their matrix element of x and their beat at the levels' energies,
// Re(conj(a_k) a_l exp(-i (E_l - E_k) t)) x_kl / sum |a_k|^2.
TEST(SessionTest, AWeightedSuperpositionBeatsAtItsLevelsDifferences)
{
    CSession session;
    session.SetUp(WeightedOscillator());
    session.StartFromLevels(0, true);
    const CSimulation& simulation = session.Simulation();
    const BoundStates& levels = session.Levels();
    const std::vector<InitialState::Term> terms = session.Experiment().initial.Terms();
    ASSERT_EQ(terms.size(), 3u);
    const double dx = simulation.Dx();
    const auto element = [&](int k, int l) {
        double sum = 0.0;
        for (int i = 0; i < simulation.Points(); ++i)
            sum += (i * dx) * levels.states[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] *
                   levels.states[static_cast<std::size_t>(l)][static_cast<std::size_t>(i)];
        return sum;
    };
    double norm = 0.0;
    for (const InitialState::Term& term : terms)
        norm += std::norm(term.weight);
    for (int chunk = 0; chunk < 8; ++chunk) {
        const double t = simulation.Time();
        double expected = 0.0;
        for (const InitialState::Term& k : terms) {
            for (const InitialState::Term& l : terms) {
                const double beat = levels.schemeEnergies[static_cast<std::size_t>(l.n)] -
                                    levels.schemeEnergies[static_cast<std::size_t>(k.n)];
                expected += (std::conj(k.weight) * l.weight * std::polar(1.0, -beat * t)).real() *
                            element(k.n, l.n);
            }
        }
        expected /= norm;
        EXPECT_NEAR(ComputeObservables(simulation).meanX, expected, 1e-6) << "t = " << t;
        session.Run(317);  // an eighth of the slowest beat's period, more or less
    }
}

// The equal superposition written with weights is the same start, to the bit.
TEST(SessionTest, EqualWeightsStartAsTheEqualSuperposition)
{
    Experiment equal = WeightedOscillator();
    equal.initial = *ParseInitialState("superposition:0,1");
    Experiment weighted = equal;
    weighted.initial = *ParseInitialState("superposition:0:1,1:1");
    CSession first;
    first.SetUp(equal);
    first.StartFromLevels(0, true);
    CSession second;
    second.SetUp(weighted);
    second.StartFromLevels(0, true);
    first.Run(100);
    second.Run(100);
    for (int i = 0; i < first.Simulation().Points(); ++i) {
        ASSERT_EQ(first.Simulation().Psi()[i].re, second.Simulation().Psi()[i].re) << i;
        ASSERT_EQ(first.Simulation().Psi()[i].im, second.Simulation().Psi()[i].im) << i;
    }
}

// Weights of any size start the state their ratios say: squares that would overflow or
// underflow a double (1e200, 1e-200, subnormals) are scaled first, and weights a power of two
// apart start the same state to the bit.
TEST(SessionTest, WeightsOfAnySizeStartTheStateTheirRatiosSay)
{
    const struct
    {
        const char* given;
        const char* same;  // the same ratios, in weights near 1
        bool bitForBit;
    } cases[] = {
        {"superposition:0:0.25,1:0.25i", "superposition:0:1,1:1i", true},
        {"superposition:0:1e-200,1:1e-200", "superposition:0:1,1:1", false},
        {"superposition:0:1e200,1:-1e200i", "superposition:0:1,1:-1i", false},
        {"superposition:0:3e-310,1:1e-310", "superposition:0:3,1:1", false},
        {"superposition:0:1e200,1:1e-200", "superposition:0:1", false},
    };
    const auto start = [](const char* initial) {
        Experiment experiment = WeightedOscillator();
        experiment.initial = *ParseInitialState(initial);
        CSession session;
        session.SetUp(experiment);
        session.StartFromLevels(0, true);
        session.Run(10);
        const Amplitude* psi = session.Simulation().Psi();
        return std::vector<Amplitude>(psi, psi + session.Simulation().Points());
    };
    for (const auto& c : cases) {
        const std::vector<Amplitude> given = start(c.given);
        const std::vector<Amplitude> same = start(c.same);
        double largest = 0.0;
        for (const Amplitude& a : same)
            largest = std::max({largest, std::abs(a.re), std::abs(a.im)});
        ASSERT_GT(largest, 0.1) << c.same;
        for (std::size_t i = 0; i < given.size(); ++i) {
            if (c.bitForBit) {
                ASSERT_EQ(given[i].re, same[i].re) << c.given << " at " << i;
                ASSERT_EQ(given[i].im, same[i].im) << c.given << " at " << i;
            } else {
                ASSERT_NEAR(given[i].re, same[i].re, 1e-14 * largest) << c.given << " at " << i;
                ASSERT_NEAR(given[i].im, same[i].im, 1e-14 * largest) << c.given << " at " << i;
            }
        }
        const std::vector<double> shares = LevelShares(*ParseInitialState(c.given));
        const std::vector<double> sameShares = LevelShares(*ParseInitialState(c.same));
        for (std::size_t n = 0; n < sameShares.size(); ++n)
            EXPECT_NEAR(shares.at(n), sameShares[n], 1e-15) << c.given << " level " << n;
    }
}

namespace {

// The barrier's packet absorbed at both ends: the run until it has left, in many chunks.
Experiment LeavingPacket()
{
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 2000, 0.8, BoundaryFixed);
    experiment.physics.absorbingWidth = 0.1;
    experiment.length = {RunLength::Kind::Auto, 0, 0.0};
    return experiment;
}

}  // namespace

// The experiment's run ends where its length says, whoever runs it and in how many parts: the
// steps counted from the set-up, and with time auto at the first chunk's end after which less
// than 1e-7 of the packet is in the box, as T + R + what is inside = 1 requires.
TEST(SessionTest, TheExperimentsRunEndsWhereItsLengthSaysInOnePartOrMany)
{
    CSession session;
    Experiment steps = Experiment::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed);
    steps.length = {RunLength::Kind::Steps, 1234, 0.0};
    session.SetUp(steps);
    EXPECT_EQ(session.Run(1000), 1000);
    EXPECT_EQ(session.RunTheExperiment(), 234);
    EXPECT_EQ(session.Simulation().StepCount(), 1234);
    EXPECT_EQ(session.RunTheExperiment(), 0) << "at its end already";

    session.SetUp(LeavingPacket());
    const std::int64_t chunk = StepsPerChunk(2000, session.Simulation().Propagator().WorkPerPoint());
    const std::int64_t done = session.RunTheExperiment();
    const Observables end = ComputeObservables(session.Simulation());
    EXPECT_TRUE(PacketHasLeft(session.Simulation()));
    EXPECT_LT(done, *session.StepsOfTheRun()) << "it left long before the cap";
    EXPECT_EQ(done % chunk, 0) << "asked at the chunks' ends";
    EXPECT_GT(done / chunk, 10);
    EXPECT_NEAR(end.transmitted + end.reflected, 1.0, 2e-7);

    CSession stepwise;
    stepwise.SetUp(LeavingPacket());
    stepwise.Run(done - chunk);
    EXPECT_FALSE(PacketHasLeft(stepwise.Simulation())) << "not one chunk earlier";

    // A caller's own end comes first where it is sooner.
    CSession stopped;
    stopped.SetUp(LeavingPacket());
    StepLoopHooks hooks;
    hooks.finished = [&stopped] { return stopped.Simulation().StepCount() >= 3 * 4096; };
    const std::int64_t early = stopped.RunTheExperiment(hooks);
    EXPECT_LT(early, done);
    EXPECT_GE(early, 3 * 4096);
}

// The start from the initial state: nothing for the packet, the states where the grid has
// them, and the shortage, saying which, where it has too few.
TEST(SessionTest, TheInitialStateStartsOrSaysWhyNot)
{
    CSession session;
    Experiment oscillator = Experiment::ForPreset(PresetKind::Oscillator, 300, 10.0, BoundaryFixed);
    session.SetUp(oscillator);
    EXPECT_FALSE(session.StartFromTheInitialState());
    EXPECT_FALSE(session.StartedFromStates());
    oscillator.initial = InitialState(InitialState::Kind::State, 1);
    session.SetUp(oscillator);
    EXPECT_FALSE(session.StartFromTheInitialState());
    EXPECT_TRUE(session.StartedFromStates());
    oscillator.initial = InitialState(InitialState::Kind::State, 400);
    session.SetUp(oscillator);
    const auto shortage = session.StartFromTheInitialState();
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->kind, CSession::LevelShortage::Kind::BeyondTheGrid);
    EXPECT_EQ(shortage->most, 298);
    EXPECT_FALSE(session.StartedFromStates());
}
