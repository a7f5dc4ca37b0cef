// SPDX-License-Identifier: GPL-3.0-or-later
// One run's steps on one thread and on two: whole runs through the one step loop at J = 5000,
// 20000, 100000 and 10^6 (the sizes of a file), at both ends, as the ratio of the rates.

#include "BenchResults.h"

#include "sim/Leapfrog.h"
#include "sim/Simulation.h"
#include "sim/StepLoop.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kThreadGrids[] = {5000, 20000, 100000, 1000000};
constexpr int kMostThreads = 2;

std::vector<double> SmoothPotential(int count)
{
    std::vector<double> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = 0.5 * std::sin(0.001 * i);
    return values;
}

// range(0) = J, range(1) = the boundary, range(2) = the threads: about 10^8 point updates a
// run, in the step loop's chunks.
void BM_ThreadedRun(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const std::vector<double> potential = SmoothPotential(points);
    auto leapfrog = std::make_unique<CLeapfrog>();
    leapfrog->SetThreads(static_cast<int>(state.range(2)));
    CSimulation simulation(std::move(leapfrog));
    simulation.SetUp(SetUpRequest::ForFile(potential.data(), points,
                                           0.1 / (4.0 * points * 1.0 * points), 0.25,
                                           static_cast<int>(state.range(1))));
    const std::int64_t steps = std::max<std::int64_t>(8, 100'000'000 / points);
    for (auto _ : state) {
        RunSteps(simulation, steps);
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * steps * points);
}

void ThreadArguments(benchmark::internal::Benchmark* benchmark)
{
    for (const int points : kThreadGrids)
        for (const int boundary : {0, 1})
            for (int threads = 1; threads <= kMostThreads; ++threads)
                benchmark->Args({points, boundary, threads});
}
BENCHMARK(BM_ThreadedRun)->Apply(ThreadArguments)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

void PrintThreadsSummary()
{
    const auto& rates = MeasuredRates();
    const auto rate = [&](int points, int boundary, int threads) {
        const auto found =
            rates.find("BM_ThreadedRun/" + std::to_string(points) + "/" + std::to_string(boundary) +
                       "/" + std::to_string(threads) + "/min_time:1.000");
        return found == rates.end() ? 0.0 : found->second;
    };
    std::printf("\nOne run on two threads as a multiple of one thread (goals: at least 1.8 from "
                "100000 points on, never below 1 at 5000):\n");
    std::printf("%9s  %14s  %14s\n", "J", "fixed ends", "periodic ends");
    for (const int points : kThreadGrids) {
        std::printf("%9d", points);
        for (const int boundary : {0, 1}) {
            const double one = rate(points, boundary, 1);
            std::printf("  %13.2fx", one > 0 ? rate(points, boundary, 2) / one : 0.0);
        }
        std::printf("\n");
    }
}
