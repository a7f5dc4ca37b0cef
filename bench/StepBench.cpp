// SPDX-License-Identifier: GPL-3.0-or-later
// The leapfrog step: grid-point updates per second of the kernel the program runs and of the
// straightforward loop, and the bound that the vector divider sets (two divisions a point).

#include "BenchResults.h"

#include "sim/LeapfrogKernel.h"
#include "sim/Leapfrog.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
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
    simulation.SetUp(SetUpRequest::ForFile(potential.data(), points, 0.1 / (4.0 * points * points),
                                           0.25, static_cast<int>(state.range(1))));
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
        benchmark::RegisterBenchmark(
            (std::string("BM_Step_") + kernel.name).c_str(),
            [function](benchmark::State& state) { RunSteps(state, function); })
            ->Apply(StepArguments);
    }
    return true;
}();

// Steps of the program's kernel several a pass (as the program makes them beyond the cache), in
// blocks of range(1) points (0: one step a pass), at J = range(0), fixed ends.
void BM_StepsInBlocks(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const std::vector<double> potential = RandomPotential(points);
    auto leapfrog = std::make_unique<CLeapfrog>();
    if (state.range(1) > 0)
        leapfrog->SetTemporalBlocking(0, static_cast<int>(state.range(1)));
    else
        leapfrog->SetTemporalBlocking(std::numeric_limits<int>::max(), CLeapfrog::kBlock);
    CSimulation simulation(std::move(leapfrog));
    simulation.SetUp(SetUpRequest::ForFile(potential.data(), points,
                                           0.1 / (4.0 * points * 1.0 * points), 0.25, 0));
    for (auto _ : state) {
        simulation.Steps(10);
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations() * 10 * points);
}
BENCHMARK(BM_StepsInBlocks)
    ->Args({100000, 0})
    ->Args({100000, 1024})
    ->Args({100000, 2048})
    ->Args({100000, 4096})
    ->Args({100000, 8192})
    ->Args({100000, 16384})
    ->Args({5000, 0})
    ->Args({5000, 1024});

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

// Multiply-adds: eight independent chains, as many as the units can keep busy.
constexpr int kMultiplyAdds = 4096;

__attribute__((target("avx512f"))) double MultiplyAddsAvx512(double x)
{
    __m512d chains[8];
    for (__m512d& chain : chains)
        chain = _mm512_set1_pd(x);
    const __m512d factor = _mm512_set1_pd(0.999999);
    const __m512d term = _mm512_set1_pd(1e-7);
    for (int i = 0; i < kMultiplyAdds; i += 64)
        for (__m512d& chain : chains)
            chain = _mm512_fmadd_pd(chain, factor, term);
    __m512d sum = chains[0];
    for (int k = 1; k < 8; ++k)
        sum = _mm512_add_pd(sum, chains[k]);
    double lanes[8];
    _mm512_storeu_pd(lanes, sum);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + lanes[4] + lanes[5] + lanes[6] + lanes[7];
}

__attribute__((target("avx2,fma"))) double MultiplyAddsAvx2(double x)
{
    __m256d chains[8];
    for (__m256d& chain : chains)
        chain = _mm256_set1_pd(x);
    const __m256d factor = _mm256_set1_pd(0.999999);
    const __m256d term = _mm256_set1_pd(1e-7);
    for (int i = 0; i < kMultiplyAdds; i += 32)
        for (__m256d& chain : chains)
            chain = _mm256_fmadd_pd(chain, factor, term);
    __m256d sum = chains[0];
    for (int k = 1; k < 8; ++k)
        sum = _mm256_add_pd(sum, chains[k]);
    double lanes[4];
    _mm256_storeu_pd(lanes, sum);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

void BM_MultiplyAddThroughput(benchmark::State& state)
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) {
        state.SkipWithError("no vector multiply-add to measure");
        return;
    }
    const bool wide = __builtin_cpu_supports("avx512f");
    double x = 1.0;
    for (auto _ : state) {
        x = wide ? MultiplyAddsAvx512(x) : MultiplyAddsAvx2(x);
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * kMultiplyAdds);  // lane operations
}
BENCHMARK(BM_MultiplyAddThroughput);

// A stream of the step's shape over arrays of J points: read the current and previous
// wave functions and the potential, write the next one (56 bytes a point), as fast as the
// caches deliver, with no arithmetic to speak of. range(0): J.
__attribute__((target("avx2"))) void StreamOfTheStepsShape(const double* current,
                                                           const double* previous,
                                                           const double* potential, double* next,
                                                           int points)
{
    for (int i = 0; i + 2 <= points; i += 2) {
        const __m256d v =
            _mm256_permute4x64_pd(_mm256_castpd128_pd256(_mm_loadu_pd(potential + i)), 0b01010000);
        _mm256_storeu_pd(next + 2 * i,
                         _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(current + 2 * i),
                                                     _mm256_loadu_pd(previous + 2 * i)),
                                       v));
    }
}

void BM_StreamOfTheStepsShape(benchmark::State& state)
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("no vectors to stream with");
        return;
    }
    const int points = static_cast<int>(state.range(0));
    std::vector<double> a(2 * points, 1.0), b(2 * points, 2.0), c(2 * points), d(2 * points);
    std::vector<double> v(points, 0.5);
    // Three arrays rotate as the leapfrog's do.
    double* arrays[3] = {a.data(), b.data(), c.data()};
    int turn = 0;
    for (auto _ : state) {
        StreamOfTheStepsShape(arrays[turn % 3], arrays[(turn + 1) % 3], v.data(),
                              arrays[(turn + 2) % 3], points);
        ++turn;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_StreamOfTheStepsShape)->Arg(5000)->Arg(100000);

}  // namespace

namespace {

// This machine's bounds for the step at J = 5000 and J = 100000, the tightest of them, and
// each kernel's speed as a share of it.
void PrintRoofline(const std::map<std::string, double>& rates,
                   const std::vector<NamedKernel>& kernels, double divider)
{
    const auto rate = [&](const std::string& name) {
        const auto found = rates.find(name);
        return found == rates.end() ? 0.0 : found->second;
    };
    // The vector kernels make about ten vector operations a vector of points, one of them
    // the division; the multiply-add rate stands for what the other units can issue.
    const double operations = rate("BM_MultiplyAddThroughput") / 10.0;
    if (divider <= 0.0 || operations <= 0.0)
        return;
    std::printf("\nRoofline: grid points per second each bound allows, and each kernel's speed "
                "as a share of the tightest\n");
    std::printf("%8s %10s %10s %10s %10s", "J", "divider", "operations", "stream", "tightest");
    for (std::size_t k = 1; k < kernels.size(); ++k)
        std::printf(" %17s", kernels[k].name);
    std::printf("\n");
    for (const int points : {5000, 100000}) {
        const double stream = rate("BM_StreamOfTheStepsShape/" + std::to_string(points));
        const double tightest = std::min({divider, operations, stream > 0 ? stream : divider});
        std::printf("%8d %10.3g %10.3g %10.3g %10.3g", points, divider, operations, stream,
                    tightest);
        for (std::size_t k = 1; k < kernels.size(); ++k) {
            double best = 0.0;  // of the two boundary codes
            for (const int boundary : {0, 1})
                best =
                    std::max(best, rate(std::string("BM_Step_") + kernels[k].name + "/" +
                                        std::to_string(points) + "/" + std::to_string(boundary)));
            std::printf("       %9.0f%%", 100.0 * best / tightest);
        }
        std::printf("\n");
    }
    const double oneAPass = rate("BM_StepsInBlocks/100000/0");
    const double stream = rate("BM_StreamOfTheStepsShape/100000");
    const double twoAPass = rate("BM_StepsInBlocks/100000/" + std::to_string(CLeapfrog::kBlock));
    // Blocks that stay in L2 can at most reach the kernel's own speed there.
    double inCache = 0.0;
    for (const NamedKernel& kernel : kernels)
        inCache = std::max(inCache, rate(std::string("BM_Step_") + kernel.name + "/5000/0"));
    if (oneAPass > 0 && stream > 0 && twoAPass > 0 && inCache > 0)
        std::printf("J = 100000, fixed ends, %d steps a pass in blocks of %d: %.3g grid points "
                    "per second, %.2fx one step a pass, %.2fx the one-level stream bound "
                    "(goal: 1.3x), %.0f%% of the best kernel's speed in L2 (J = 5000)\n",
                    CLeapfrog::kLevelsAPass, CLeapfrog::kBlock, twoAPass, twoAPass / oneAPass,
                    twoAPass / stream, 100.0 * twoAPass / inCache);
}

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
    PrintRoofline(rates, kernels, bound);
}
