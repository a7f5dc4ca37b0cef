// SPDX-License-Identifier: GPL-3.0-or-later
// The leapfrog step: grid-point updates per second of the kernel the program runs and of the
// straightforward loop, and the bound that the vector divider sets (two divisions a point).

#include "BenchResults.h"

#include "sim/LeapfrogKernel.h"
#include "sim/Leapfrog.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kGrids[] = {400, 5000, 100000};

std::vector<double> RandomPotential(int count)
{
    std::mt19937_64 generator(42);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& v : values)
        v = value(generator);
    return values;
}

// Steps a stable simulation on a random potential; range(0) is J, range(1) the boundary.
void RunSteps(benchmark::State& state, LeapfrogKernel kernel)
{
    const int points = static_cast<int>(state.range(0));
    const std::vector<double> potential = RandomPotential(points);
    CSimulation simulation(std::make_unique<CLeapfrog>(kernel));
    // a time step well inside the stability bound for this grid
    simulation.SetUp(SetUpRequest::ForFile(potential.data(), points, 0.1 / (4.0 * points * points), 0.25,
                                  static_cast<int>(state.range(1))));
    for (auto _ : state) {
        simulation.Step();
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void StepArguments(benchmark::internal::Benchmark* benchmark)
{
    for (const int points : kGrids)
        for (const int boundary : {0, 1})
            benchmark->Args({points, boundary});
}

// BM_Step_<kernel>/J/boundary for every kernel this processor runs.
const bool kRegistered = [] {
    for (const NamedKernel& kernel : AvailableLeapfrogKernels()) {
        const LeapfrogKernel function = kernel.kernel;
        benchmark::RegisterBenchmark((std::string("BM_Step_") + kernel.name).c_str(),
                                     [function](benchmark::State& state) { RunSteps(state, function); })
            ->Apply(StepArguments);
    }
    return true;
}();

// Independent divisions from a small array, with the widest vectors this processor has.
constexpr int kDivisions = 4096;

__attribute__((target("avx2"))) void DivideAvx2(const double* in, double* out, double divisor)
{
    const __m256d d = _mm256_set1_pd(divisor);
    for (int i = 0; i < kDivisions; i += 4)
        _mm256_storeu_pd(out + i, _mm256_div_pd(_mm256_loadu_pd(in + i), d));
}

__attribute__((target("avx512f"))) void DivideAvx512(const double* in, double* out, double divisor)
{
    const __m512d d = _mm512_set1_pd(divisor);
    for (int i = 0; i < kDivisions; i += 8)
        _mm512_storeu_pd(out + i, _mm512_div_pd(_mm512_loadu_pd(in + i), d));
}

void BM_DivisionThroughput(benchmark::State& state)
{
    __builtin_cpu_init();
    const bool wide = __builtin_cpu_supports("avx512f");
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("no vector divider to measure");
        return;
    }
    std::vector<double> in(kDivisions, 1.2345), out(kDivisions);
    for (auto _ : state) {
        if (wide)
            DivideAvx512(in.data(), out.data(), 3.7);
        else
            DivideAvx2(in.data(), out.data(), 3.7);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDivisions);
}

BENCHMARK(BM_DivisionThroughput);

}  // namespace

void PrintStepSummary()
{
    const auto& rates = MeasuredRates();
    const auto divisions = rates.find("BM_DivisionThroughput");
    const double bound = divisions == rates.end() ? 0.0 : divisions->second / 2.0;
    const std::vector<NamedKernel> kernels = AvailableLeapfrogKernels();
    std::printf("\nLeapfrog step: grid-point updates per second of the straightforward loop, and\n"
                "each kernel's speed as a multiple of it and as a share of the divider bound.\n"
                "The program runs the last kernel.\n");
    std::printf("%8s %9s %16s", "J", "boundary", "straightforward");
    for (std::size_t k = 1; k < kernels.size(); ++k)
        std::printf(" %16s", kernels[k].name);
    std::printf("\n");
    for (const int points : kGrids) {
        for (const int boundary : {0, 1}) {
            // Appended piece by piece: GCC 12 warns wrongly about "literal" + std::string.
            std::string args = std::to_string(points);
            args.insert(args.begin(), '/');
            args += '/';
            args += std::to_string(boundary);
            const auto plain = rates.find("BM_Step_straightforward" + args);
            if (plain == rates.end())
                continue;
            std::printf("%8d %9s %16.3g", points, boundary == 0 ? "fixed" : "periodic",
                        plain->second);
            for (std::size_t k = 1; k < kernels.size(); ++k) {
                const auto rate = rates.find(std::string("BM_Step_") + kernels[k].name + args);
                if (rate == rates.end())
                    continue;
                std::printf("    %5.2fx %4.0f%%", rate->second / plain->second,
                            bound > 0 ? 100.0 * rate->second / bound : 0.0);
            }
            std::printf("\n");
        }
    }
    std::printf("divider bound: %.3g grid points per second (two divisions each)\n", bound);
}
