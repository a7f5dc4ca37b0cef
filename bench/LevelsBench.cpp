// SPDX-License-Identifier: GPL-3.0-or-later
// The lowest 20 levels and states of the grid's H: a 5000-point oscillator, and a
// 100000-value file potential, at fixed and at periodic ends.

#include "BenchResults.h"

#include "sim/Simulation.h"
#include "spectrum/BoundStates.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 20;

// range(0): J (5000, the oscillator; otherwise a smooth landscape of that many values);
// range(1): the boundary.
void BM_Levels(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int boundary = static_cast<int>(state.range(1));
    CSimulation simulation;
    std::vector<double> landscape(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        landscape[static_cast<std::size_t>(i)] = 0.5 + 0.5 * std::sin(i * 0.0003);
    if (points == 5000)
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, points, 10.0, boundary));
    else
        simulation.SetUp(SetUpRequest::ForFile(landscape.data(), points, 1e-12, 0.25, boundary));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeBoundStates(simulation, kLevels, true).Count());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Levels)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

void PrintLevelsSummary()
{
    const auto& rates = MeasuredRates();
    std::printf("\nThe lowest %d levels and states: milliseconds (goals: 50 at J = 5000, 2000 for "
                "a 100000-value file at fixed ends)\n",
                kLevels);
    for (const char* points : {"5000", "100000"}) {
        for (const char* boundary : {"0", "1"}) {
            const auto found = rates.find(std::string("BM_Levels/") + points + "/" + boundary);
            const double rate = found == rates.end() ? 0.0 : found->second;
            std::printf("%8s points, %s ends: %8.1f ms\n", points,
                        boundary[0] == '0' ? "fixed" : "periodic", rate > 0 ? 1000.0 / rate : 0.0);
        }
    }
}
