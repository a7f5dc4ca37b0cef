// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a potential file: the program's reader against a straightforward one (the whole
// file in a string, std::from_chars, a std::vector), and whole tavon-batch runs (a
// 100000-value file; the barrier at J = 5000) against the straightforward reader and step loop.

#include "BenchPotentialFile.h"
#include "BenchResults.h"

#include "io/PotentialFileLoad.h"
#include "sim/LeapfrogKernel.h"
#include "sim/Leapfrog.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <map>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times the two readers alone at three sizes, then whole runs in which set-up and stepping count
// too. Both sides of each comparison get the same input, the files coming from PotentialFile. The
// item counts set here become rates, which the reporter in BenchMain.cpp stores by benchmark name;
// PrintLoadSummary looks them up by the same names and prints ratios, so it has to run after the
// benchmarks.
constexpr int kSizes[] = {10000, 50000, 100000};
constexpr int kRunSteps = 3000;

// Skips blanks and parses one number at a time. Text that is not a number ends the reading without
// an error, and the values before it are kept.
std::vector<double> StraightforwardRead(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    std::vector<double> values;
    const char* p = content.data();
    const char* const end = p + content.size();
    while (true) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r'))
            ++p;
        double value = 0.0;
        const auto [next, error] = std::from_chars(p, end, value);
        // At the end of the text the range is empty and from_chars reports an error, which ends
        // the loop. The limit is checked after parsing, so a 100001st number is parsed but
        // dropped.
        if (error != std::errc() || values.size() == 100000)
            break;
        values.push_back(value);
        p = next;
    }
    return values;
}

// The path is fetched before the timed loop, so writing the file on first use is not measured. An
// item is one value: 50 iterations at 10000 values count as 500000 items.
void BM_LoadTavon(benchmark::State& state)
{
    const std::string& path = PotentialFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDoubleArray values(400, 400);
        benchmark::DoNotOptimize(LoadPotentialFile(path, values).outcome);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadStraightforward(benchmark::State& state)
{
    const std::string& path = PotentialFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StraightforwardRead(path).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What tavon-batch does for --potential file --file F --time-step 1e-12 --steps 3000.
void BM_RunTavon(benchmark::State& state)
{
    const std::string& path = PotentialFile(100000);
    for (auto _ : state) {
        CDoubleArray values(400, 400);
        LoadPotentialFile(path, values);
        CSimulation simulation;
        simulation.SetUp(
            SetUpRequest::ForFile(values.GetData(), values.GetCount(), 1e-12, 0.25, 0));
        simulation.Steps(kRunSteps);  // as tavon-batch runs them
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline of BM_RunTavon, with the same file and set-up arguments, so that only the reader,
// the kernel and the way of stepping differ. An item is a whole run here, reading included.
void BM_RunStraightforward(benchmark::State& state)
{
    const std::string& path = PotentialFile(100000);
    for (auto _ : state) {
        const std::vector<double> values = StraightforwardRead(path);
        CSimulation simulation(std::make_unique<CLeapfrog>(LeapfrogStraightforward));
        simulation.SetUp(
            SetUpRequest::ForFile(values.data(), static_cast<int>(values.size()), 1e-12, 0.25, 0));
        for (int n = 0; n < kRunSteps; ++n)
            simulation.Step();
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations());
}

// What tavon-batch does for --potential barrier --points 5000 --steps 200000, against the
// straightforward loop one step at a time: range(0) 1 for the program, 0 for the loop.
constexpr int kBarrierSteps = 200000;

void BM_BarrierRun(benchmark::State& state)
{
    for (auto _ : state) {
        CSimulation simulation(state.range(0) != 0
                                   ? std::make_unique<CLeapfrog>()
                                   : std::make_unique<CLeapfrog>(LeapfrogStraightforward));
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, BoundaryFixed));
        if (state.range(0) != 0) {
            simulation.Steps(kBarrierSteps);
        } else {
            for (int n = 0; n < kBarrierSteps; ++n)
                simulation.Step();
        }
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations());
}

// Takes the arguments from kSizes, as the summary does, so the registered names and those looked
// up agree.
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int count : kSizes)
        benchmark->Arg(count);
}

BENCHMARK(BM_LoadTavon)->Apply(Sizes);
BENCHMARK(BM_LoadStraightforward)->Apply(Sizes);
BENCHMARK(BM_RunTavon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunStraightforward)->Unit(benchmark::kMillisecond);
// The iteration and repetition settings become part of the benchmark's name. Changing them means
// changing the strings in PrintLoadSummary too, or its lookups find nothing.
BENCHMARK(BM_BarrierRun)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

void PrintLoadSummary()
{
    const auto& rates = MeasuredRates();
    // A benchmark that did not run, for instance because of a filter, gives 0; the divisions below
    // test for that and print 0 instead.
    const auto rate = [&](const std::string& name) {
        const auto found = rates.find(name);
        return found == rates.end() ? 0.0 : found->second;
    };
    std::printf("\nLoading a potential file: values per second, and the time of the program's\n"
                "reader as a multiple of the straightforward one (goal: at most 1.5).\n");
    for (const int count : kSizes) {
        std::string n = std::to_string(count);
        n.insert(n.begin(), '/');  // not "/" + ...: GCC 12 warns wrongly about it
        const double tavon = rate("BM_LoadTavon" + n);
        const double plain = rate("BM_LoadStraightforward" + n);
        // Time is the inverse of the rate, so the baseline's rate goes on top: 20 million values a
        // second against its 30 million prints 1.50x.
        std::printf("%8d values: %10.3g  %10.3g  %5.2fx\n", count, tavon, plain,
                    tavon > 0 ? plain / tavon : 0.0);
    }
    // These names are written out, so 10000 and 100000 must stay in kSizes. Rates of 20 and 16
    // million give 1.25, a quarter more time per value.
    const double small = rate("BM_LoadTavon/10000");
    const double large = rate("BM_LoadTavon/100000");
    std::printf("time per value at 100000 as a multiple of that at 10000 (linear: about 1): "
                "%.2f\n",
                large > 0 ? small / large : 0.0);
    const double run = rate("BM_RunTavon");
    const double plainRun = rate("BM_RunStraightforward");
    // A speed-up, so the ratio is the other way round from the table's: 2 runs a second against
    // 0.5 prints 4.00x.
    std::printf("whole run, 100000 values and %d steps: %.2fx faster than the straightforward "
                "reader and loop (goal: at least 3.3)\n",
                kRunSteps, plainRun > 0 ? run / plainRun : 0.0);
    const double barrier = rate("BM_BarrierRun/1/iterations:1/repeats:3_median");
    const double plainBarrier = rate("BM_BarrierRun/0/iterations:1/repeats:3_median");
    std::printf("whole run, the barrier at J = 5000 and %d steps: %.2fx faster than the "
                "straightforward loop (goal: at least 3.3)\n",
                kBarrierSteps, plainBarrier > 0 ? barrier / plainBarrier : 0.0);
}
