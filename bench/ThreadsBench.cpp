// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs on one thread and on two, as tavon-batch makes them with --threads: the barrier at
// J = 5000, files of 20000 and 100000 values, at both ends, each through the one step loop; and
// 10^6 values, beyond what a file may hold, set up from memory. Printed as the ratio of the
// rates, each thread's speed as a share of the kernel's own in L2, and the 100000-value file
// against the straightforward program.

#include "BenchPotentialFile.h"
#include "BenchResults.h"

#include "io/PotentialFileLoad.h"
#include "io/PotentialFileReader.h"
#include "sim/Leapfrog.h"
#include "sim/LeapfrogKernel.h"
#include "sim/Simulation.h"
#include "sim/StepLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kThreadGrids[] = {5000, 20000, 100000, 1000000};
constexpr int kFilesFrom = 20000;  // smaller grids are the barrier's
constexpr int kMostThreads = 2;

// About 3e8 point updates a run on the smaller grids; the files' run is the load benchmark's
// 3000 steps, on 10^6 values as well.
std::int64_t StepsOfTheRun(int points)
{
    return points >= 100000 ? 3000 : 300'000'000 / points;
}

// range(0) = J, range(1) = the boundary, range(2) = the threads.
void BM_WholeRun(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int boundary = static_cast<int>(state.range(1));
    const std::int64_t steps = StepsOfTheRun(points);
    for (auto _ : state) {
        auto leapfrog = std::make_unique<CLeapfrog>();
        leapfrog->SetThreads(static_cast<int>(state.range(2)));
        CSimulation simulation(std::move(leapfrog));
        if (points > kMaxPotentialValues) {
            std::vector<double> values(static_cast<std::size_t>(points));
            for (int i = 0; i < points; ++i)
                values[static_cast<std::size_t>(i)] = 0.5 * std::sin(i * 0.001);
            // A stable step: H reaches 4 J^2 here.
            simulation.SetUp(SetUpRequest::ForFile(values.data(), points, 1e-14, 0.25, boundary));
        } else if (points >= kFilesFrom) {
            CDoubleArray values(400, 400);
            LoadPotentialFile(PotentialFile(points), values);
            simulation.SetUp(
                SetUpRequest::ForFile(values.GetData(), values.GetCount(), 1e-12, 0.25, boundary));
        } else {
            simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, points, 0.8, boundary));
        }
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
BENCHMARK(BM_WholeRun)->Apply(ThreadArguments)->Unit(benchmark::kMillisecond)->MinTime(1.0);

double Rate(const std::string& name)
{
    const auto& rates = MeasuredRates();
    const auto found = rates.find(name);
    return found == rates.end() ? 0.0 : found->second;
}

double WholeRunRate(int points, int boundary, int threads)
{
    return Rate("BM_WholeRun/" + std::to_string(points) + "/" + std::to_string(boundary) + "/" +
                std::to_string(threads) + "/min_time:1.000");
}

}  // namespace

void PrintThreadsSummary()
{
    // The bound of a thread: the fastest kernel's speed one step at a time in L2.
    double inCache = 0.0;
    for (const NamedKernel& kernel : AvailableLeapfrogKernels())
        inCache = std::max(inCache, Rate(std::string("BM_Step_") + kernel.name + "/5000/0"));
    std::printf("\nWhole runs on two threads as a multiple of one thread (goals: at least 1.8 from "
                "100000 points on, never below 1 at 5000), and each thread's speed as a share of "
                "the kernel's own in L2:\n");
    std::printf("%9s  %9s  %12s  %12s  %6s  %14s\n", "J", "ends", "1 thread", "2 threads", "ratio",
                "share a thread");
    for (const int points : kThreadGrids) {
        for (const int boundary : {0, 1}) {
            const double one = WholeRunRate(points, boundary, 1);
            const double two = WholeRunRate(points, boundary, 2);
            std::printf("%9d  %9s  %12.3g  %12.3g  %5.2fx", points,
                        boundary == 0 ? "fixed" : "periodic", one, two, one > 0 ? two / one : 0.0);
            if (inCache > 0)
                std::printf("  %13.0f%%", 100.0 * two / 2.0 / inCache);
            std::printf("\n");
        }
    }
    // The load benchmark's straightforward reader and loop: runs a second.
    const double straightforward = Rate("BM_RunStraightforward");
    const double runs = WholeRunRate(100000, 0, 2) / (100000.0 * StepsOfTheRun(100000));
    if (straightforward > 0)
        std::printf("the 100000-value file, %lld steps, two threads: %.2fx the straightforward "
                    "program (goal: at least 5.5)\n",
                    static_cast<long long>(StepsOfTheRun(100000)), runs / straightforward);
}
