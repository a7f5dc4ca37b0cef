// SPDX-License-Identifier: GPL-3.0-or-later
// The schemes side by side: each scheme's step against the leapfrog's at J = 500, 5000 and
// 100000, the wall time each needs to give the default barrier's transmission within
// 1.5 % of the textbook's, at the grid it needs for that, and the time the split operators
// need for a state within 1e-5 of the exact one.

#include "BenchResults.h"

#include "schemes/ProgramSchemes.h"
#include "session/Session.h"
#include "sim/Observables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGrids[] = {500, 5000, 100000};

Experiment Barrier(const Scheme& scheme, int points)
{
    Experiment e = Experiment::ForPreset(PresetKind::Barrier, points, 0.8, BoundaryFixed);
    e.scheme = std::string(scheme.name);
    return e;
}

// BM_SchemeStep/<scheme>/J: steps of the barrier at fixed ends.
void SchemeStep(benchmark::State& state, const Scheme& scheme)
{
    const int points = static_cast<int>(state.range(0));
    CSession session;
    session.SetUp(Barrier(scheme, points));
    for (auto _ : state) {
        session.Simulation().Step();
        benchmark::DoNotOptimize(session.Simulation().Psi());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

// The grid each scheme needs for T within 1.5 % of 0.7647 (measured with tavon-batch's sweep
// over J): the split-operator's kinetic energy is the continuum's, the others' the grid's. The
// split-operator's J = 1001, whose transform of 2 (J - 1) = 2000 points FFTW makes four times
// as fast as that of J = 1000 (1998 = 2 3^3 37).
int PointsForTheTextbook(const Scheme& scheme)
{
    return scheme.name.starts_with("split-operator") ? 1001 : 3000;
}

// The time step each takes there, as a multiple of the table's: the split-operator ten times
// (its phase a step 0.72 rad, T off by 0.15 %), the others the table's.
// The fourth-order one five times: its error grows faster with dt beyond that, the barrier's
// edges (a V that jumps) reducing its order there.
double StepMultiple(const Scheme& scheme)
{
    if (scheme.name == "split-operator")
        return 10.0;
    return scheme.name == "split-operator-4" ? 5.0 : 1.0;
}

// The spectral schemes' state at t = 2e-4 on the barrier of 500 points after so many steps.
constexpr double kAccuracyTime = 2e-4;
constexpr double kAccuracy = 1e-5;

std::vector<Amplitude> StateAfter(const char* scheme, int steps)
{
    Experiment e = Experiment::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed);
    e.scheme = scheme;
    e.timeStep = kAccuracyTime / steps;
    CSession session;
    session.SetUp(e);
    session.Run(steps);
    const Amplitude* psi = session.Simulation().Psi();
    return {psi, psi + session.Simulation().Points()};
}

double LargestDifference(const std::vector<Amplitude>& a, const std::vector<Amplitude>& b)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::hypot(a[i].re - b[i].re, a[i].im - b[i].im));
    return largest;
}

// The fewest steps, doubling from 50, whose state lies within kAccuracy of the reference (the
// fourth order's with 25600 steps).
int StepsForTheAccuracy(const char* scheme)
{
    static const std::vector<Amplitude> reference = StateAfter("split-operator-4", 25600);
    int steps = 50;
    while (steps < 25600 && LargestDifference(StateAfter(scheme, steps), reference) > kAccuracy)
        steps *= 2;
    return steps;
}

// BM_TimeToAccuracy/<scheme>: the run to t = 2e-4 with the steps that bring psi within 1e-5.
void TimeToAccuracy(benchmark::State& state, const char* scheme)
{
    const int steps = StepsForTheAccuracy(scheme);
    for (auto _ : state)
        benchmark::DoNotOptimize(StateAfter(scheme, steps).data());
    state.counters["steps"] = steps;
    state.SetItemsProcessed(state.iterations());
}

// BM_TimeToTextbook/<scheme>: one whole run with layers until the packet has left; an item is
// a run. The transmission reached is a counter.
void TimeToTextbook(benchmark::State& state, const Scheme& scheme)
{
    double transmitted = 0.0;
    for (auto _ : state) {
        Experiment e = Barrier(scheme, PointsForTheTextbook(scheme));
        if (StepMultiple(scheme) != 1.0)
            e.timeStep = StepMultiple(scheme) * e.TimeStep();
        e.physics.absorbingWidth = 0.1;
        e.length = {RunLength::Kind::Auto, 0, 0.0};
        CSession session;
        session.SetUp(e);
        StepLoopHooks hooks;
        hooks.finished = [&] {
            return ScatteringSettled(ComputeObservables(session.Simulation()));
        };
        session.Run(*session.StepsOfTheRun(), hooks);
        transmitted = ComputeObservables(session.Simulation()).transmitted;
    }
    state.counters["T"] = transmitted;
    state.SetItemsProcessed(state.iterations());
}

const bool kRegistered = [] {
    for (const Scheme& scheme : ProgramSchemes()) {
        const std::string name(scheme.name);
        auto* step = benchmark::RegisterBenchmark(
            ("BM_SchemeStep/" + name).c_str(),
            [&scheme](benchmark::State& state) { SchemeStep(state, scheme); });
        for (const int points : kGrids)
            step->Arg(points);
        benchmark::RegisterBenchmark(
            ("BM_TimeToTextbook/" + name).c_str(),
            [&scheme](benchmark::State& state) { TimeToTextbook(state, scheme); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    for (const char* scheme : {"split-operator", "split-operator-4"})
        benchmark::RegisterBenchmark(
            (std::string("BM_TimeToAccuracy/") + scheme).c_str(),
            [scheme](benchmark::State& state) { TimeToAccuracy(state, scheme); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

double Rate(const std::string& name)
{
    const auto found = MeasuredRates().find(name);
    return found == MeasuredRates().end() ? 0.0 : found->second;
}

}  // namespace

void PrintSchemeSummary()
{
    std::printf("\nSchemes: a step's time as a multiple of the leapfrog's (barrier, fixed ends)\n");
    for (const int points : kGrids) {
        const double leapfrog = Rate("BM_SchemeStep/leapfrog/" + std::to_string(points));
        std::printf("%8d points:", points);
        for (const Scheme& scheme : ProgramSchemes()) {
            const double rate =
                Rate("BM_SchemeStep/" + std::string(scheme.name) + "/" + std::to_string(points));
            std::printf("  %s %.2f", std::string(scheme.name).c_str(),
                        rate > 0 ? leapfrog / rate : 0.0);
        }
        std::printf("\n");
    }
    std::printf(
        "The default barrier's T within 1.5 %% of the textbook (goal: the split-operator at "
        "least 10 times faster than the leapfrog):\n");
    const double leapfrog = Rate("BM_TimeToTextbook/leapfrog/iterations:1");
    for (const Scheme& scheme : ProgramSchemes()) {
        const double rate = Rate("BM_TimeToTextbook/" + std::string(scheme.name) + "/iterations:1");
        std::printf(
            "  %-15s J = %4d, dt %2.0f x the table's: %7.3f s, %6.2f times the leapfrog's speed\n",
            std::string(scheme.name).c_str(), PointsForTheTextbook(scheme), StepMultiple(scheme),
            rate > 0 ? 1.0 / rate : 0.0, leapfrog > 0 && rate > 0 ? rate / leapfrog : 0.0);
    }
    std::printf("psi within %g at t = %g (barrier, J = 500; goal: the fourth order faster):\n",
                kAccuracy, kAccuracyTime);
    const double strang = Rate("BM_TimeToAccuracy/split-operator");
    for (const char* scheme : {"split-operator", "split-operator-4"}) {
        const double rate = Rate(std::string("BM_TimeToAccuracy/") + scheme);
        std::printf("  %-17s %6d steps: %8.2f ms, %5.2f times Strang's speed\n", scheme,
                    StepsForTheAccuracy(scheme), rate > 0 ? 1e3 / rate : 0.0,
                    strang > 0 && rate > 0 ? rate / strang : 0.0);
    }
}
