// SPDX-License-Identifier: GPL-3.0-or-later
// The physics options' costs: absorbing layers on a step, a time-series row every 100 steps,
// and a sweep's speed-up from a second thread. Ratios are printed against baselines measured
// in the same run.

#include "BenchResults.h"

#include "cli/BatchSweep.h"
#include "schemes/ProgramSchemes.h"
#include "cli/ObservablesCsv.h"
#include "sim/Leapfrog.h"
#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/ScatteringRegion.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

void SetUpBarrier(CSimulation& simulation, int points, double absorbing)
{
    PhysicsOptions options;
    options.absorbingWidth = absorbing;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, BoundaryFixed, options));
    if (points != 5000) {
        // A file potential of the size, flat, with a stable time step.
        std::vector<double> flat(static_cast<std::size_t>(points), 0.0);
        simulation.SetUp(SetUpRequest::ForFile(flat.data(), points, 0.2 / (4.0 * points * points), 0.25,
                                      BoundaryFixed, options));
    }
}

// range(0): J; range(1): absorbing layers of width 0.1 (1) or none (0).
void BM_Step(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    CSimulation simulation;
    SetUpBarrier(simulation, points, state.range(1) != 0 ? 0.1 : 0.0);
    for (auto _ : state) {
        simulation.Step();
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * points);
}
// Repeated, plain and absorbing in turn, and compared by their medians: a few per cent stand
// out only above a shared machine's noise that way.
BENCHMARK(BM_Step)->Args({5000, 0})->Args({5000, 1})->Args({100000, 0})->Args({100000, 1})
    ->Repetitions(7)->ReportAggregatesOnly(true);

// The flow account behind T and R, on a step with absorbing layers at J = 5000: range(0) kept
// (1) or stopped (0).
void BM_FlowAccount(benchmark::State& state)
{
    auto leapfrog = std::make_unique<CLeapfrog>();
    CLeapfrog& propagator = *leapfrog;
    CSimulation simulation(std::move(leapfrog));
    SetUpBarrier(simulation, 5000, 0.1);
    if (state.range(0) == 0)
        propagator.StopFlowAccount();
    for (auto _ : state) {
        simulation.Step();
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FlowAccount)->Arg(0)->Arg(1)->Repetitions(7)->ReportAggregatesOnly(true);

// The theory at J = 5000: range(0) 0, the barrier (V = 1); 1, the worst case, a scatterer
// 0.76 wide whose every point differs (its resonances need about 160 momenta, each carried
// through all 3800 points on the grid and in the continuum); 2, a double barrier whose
// resonance is 0.02 wide in k (barriers of 5 units, 0.004 wide, 0.015 apart), which the
// average finds by the region's phase.
void BM_Theory(benchmark::State& state)
{
    std::vector<double> rough(5000, 0.0);
    for (std::size_t j = 600; j < 4400; ++j) {
        const bool doubleBarrier = (j >= 2500 && j < 2520) || (j >= 2595 && j < 2615);
        rough[j] = state.range(0) == 0   ? (j >= 2500 && j < 2550 ? 1.0 : 0.0)
                   : state.range(0) == 1 ? 0.3 + 0.2 * std::sin(0.01 * static_cast<double>(j))
                                         : (doubleBarrier ? 5.0 : 0.0);
    }
    CSimulation simulation;
    PhysicsOptions options;
    options.absorbingWidth = 0.1;
    simulation.SetUp(SetUpRequest::ForFile(rough.data(), 5000, 5e-9, 0.05, BoundaryFixed, options));
    const ScatteringRegion region = FindScatteringRegion(simulation.Grid(), 0.1);
    for (auto _ : state)
        benchmark::DoNotOptimize(PacketTransmission(simulation.Grid(), region,
                                                    simulation.WaveNumber(), options.Spread()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Theory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A set-up with the exact first step (1) or the Euler step (0): the packet, the layers, the
// warnings, and for the exact step the Chebyshev series of sqrt(1 - dt^2 H^2); range(0): J (a
// flat file at three quarters of the stability bound beyond the presets' 5000).
void BM_SetUp(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    PhysicsOptions options;
    options.firstStep = state.range(1) != 0 ? FirstStep::Exact : FirstStep::Euler;
    std::vector<double> flat(static_cast<std::size_t>(points), 0.0);
    const SetUpRequest request =
        points <= 5000 ? SetUpRequest::ForPreset(PresetKind::Barrier, points, 0.8, BoundaryFixed, options)
                       : SetUpRequest::ForFile(flat.data(), points, 0.75 / (4.0 * points * points), 0.25,
                                               BoundaryFixed, options);
    CSimulation simulation;
    for (auto _ : state) {
        simulation.SetUp(request);
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetUp)->Args({500, 0})->Args({500, 1})->Args({5000, 0})->Args({5000, 1})
    ->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// range(0): a series row after the 100 steps (1) or not (0); J = 5000.
void BM_HundredSteps(benchmark::State& state)
{
    CSimulation simulation;
    SetUpBarrier(simulation, 5000, 0.0);
    std::ostringstream series;
    for (auto _ : state) {
        simulation.Advance(100);
        if (state.range(0) != 0) {
            WriteSeriesRow(series, ComputeObservables(simulation));
            series.str(std::string());
        }
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredSteps)->Arg(0)->Arg(1)->Repetitions(7)->ReportAggregatesOnly(true);

// A sweep of 20 barrier heights, J = 2000, 2000 steps each; range(0): threads.
void BM_Sweep(benchmark::State& state)
{
    BatchOptions options;
    options.potential = PresetKind::Barrier;
    options.points = 2000;
    options.steps = 2000;
    options.csvPath = "/dev/null";
    options.jobs = static_cast<int>(state.range(0));
    SweepRange sweep = *SweepRange::Make({5, -2}, {100, -2}, {5, -2}, 20);
    sweep.quantity = SweepRange::Quantity::Strength;
    sweep.name = "strength";
    options.sweep = sweep;
    const CDoubleArray noFile(400, 400);
    for (auto _ : state) {
        std::FILE* silenced = std::freopen("/dev/null", "w", stderr);  // the coarse-grid warning
        benchmark::DoNotOptimize(CBatchSweep(options, noFile, ProgramSchemes()).Execute());
        (void)silenced;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Sweep)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

void PrintPhysicsSummary()
{
    const auto& rates = MeasuredRates();
    const auto rate = [&](const std::string& name) {
        const auto found = rates.find(name);
        return found == rates.end() ? 0.0 : found->second;
    };
    const auto cost = [](double with, double without) {
        return with > 0 ? 100.0 * (without / with - 1.0) : 0.0;
    };
    std::printf("\nPhysics options: extra time of a step with absorbing layers of width 0.1\n"
                "(goal: at most 10%%), of a series row every 100 steps (goal: at most 5%%), and\n"
                "a sweep's speed with two threads as a multiple of one (goal: at least 1.7).\n");
    for (const char* points : {"5000", "100000"})
        std::printf("absorbing layers, J = %6s: %+5.1f%%\n", points,
                    cost(rate(std::string("BM_Step/") + points + "/1/repeats:7_median"),
                         rate(std::string("BM_Step/") + points + "/0/repeats:7_median")));
    std::printf("T and R accounting, J = 5000 (goal: at most 5%%): %+5.1f%%\n",
                cost(rate("BM_FlowAccount/1/repeats:7_median"), rate("BM_FlowAccount/0/repeats:7_median")));
    // A run that --theory accompanies: the barrier's --time auto at J = 5000, 150000 steps.
    const double step = rate("BM_FlowAccount/1/repeats:7_median") / 5000.0;
    for (const char* kind : {"0", "1", "2"}) {
        const double theory = rate(std::string("BM_Theory/") + kind);
        std::printf("--theory, %s, as a share of a 150000-step run at J = 5000 (goal: at most "
                    "1%%): %.3f%%\n",
                    kind[0] == '0'   ? "the barrier"
                    : kind[0] == '1' ? "3800 different points"
                                     : "a resonant double barrier",
                    theory > 0 && step > 0 ? 100.0 * (1.0 / theory) / (150000.0 / step) : 0.0);
    }
    for (const char* points : {"500", "5000", "100000"}) {
        const double euler = rate(std::string("BM_SetUp/") + points + "/0");
        const double exact = rate(std::string("BM_SetUp/") + points + "/1");
        std::printf("set-up with the exact first step, J = %6s: %.2fx the Euler step's time\n",
                    points, exact > 0 ? euler / exact : 0.0);
    }
    std::printf("series every 100 steps, J = 5000: %+5.1f%%\n",
                cost(rate("BM_HundredSteps/1/repeats:7_median"), rate("BM_HundredSteps/0/repeats:7_median")));
    const double one = rate("BM_Sweep/1/real_time");
    std::printf("sweep of 20 values, two threads: %.2fx\n", one > 0 ? rate("BM_Sweep/2/real_time") / one : 0.0);
}
