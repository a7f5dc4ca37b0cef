// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching view's costs in 1280 x 800: one frame drawn as the window draws it, plain, with
// the momentum panel, with Re, Im and the phase's colours, and with the logarithmic axis and
// the levels across the well, against the original plot of
// the same state; the momentum distribution alone at J = 100000 and J = 5000, and its share of
// a whole frame (10 steps and the picture with the panel) at J = 5000.

#include "BenchResults.h"

#include "plot/PlotScene.h"
#include "plot/TeachingPicture.h"
#include "sim/Simulation.h"
#include "spectrum/MomentumDistribution.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A packet on a landscape of wells and barriers, a few hundred steps on, so that its phase
// and its interference are those of a running lesson.
CSimulation& Scene(int points)
{
    static CSimulation large;
    static CSimulation small;
    CSimulation& simulation = points == 100000 ? large : small;
    if (simulation.Points() != points) {
        std::vector<double> potential(static_cast<std::size_t>(points));
        for (int i = 0; i < points; ++i)
            potential[static_cast<std::size_t>(i)] =
                0.6 * std::sin(i * 30.0 / points) + 0.3 * std::sin(i * 1000.0 / points);
        simulation.SetUp(SetUpRequest::ForFile(
            potential.data(), points, 0.2 / (4.0 * points * 1.0 * points), 0.3, BoundaryFixed));
        simulation.Advance(500);
    }
    return simulation;
}

// The teaching picture's parts: 0 plain, 1 the momentum panel, 2 Re, Im and phase, 3 the
// logarithmic axis and the levels across the well.
void ShowParts(CTeachingPicture& picture, int parts)
{
    picture.SetMomentumPanel(parts == 1);
    picture.SetRealAndImaginary(parts == 2);
    picture.SetPhaseColours(parts == 2);
    picture.Show(TeachingPart::LogDensity, parts == 3);
    picture.Show(TeachingPart::WellLevels, parts == 3);
}

// Frames of the picture in that size, a frame an item.
void DrawFrames(benchmark::State& state, CTeachingPicture& picture, const CSimulation& simulation,
                int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    picture.Draw(image, simulation);  // the levels are found once a set-up, before its frames
    for (auto _ : state) {
        picture.Draw(image, simulation);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// range(0): J; range(1): the parts shown.
void BM_TeachingFrame(benchmark::State& state)
{
    CTeachingPicture picture;
    ShowParts(picture, static_cast<int>(state.range(1)));
    DrawFrames(state, picture, Scene(static_cast<int>(state.range(0))), kWidth, kHeight);
}
BENCHMARK(BM_TeachingFrame)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Args({100000, 3})
    ->Args({5000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_OriginalFrame(benchmark::State& state)
{
    const CSimulation& simulation = Scene(100000);
    const PlotGeometry geometry = PlotGeometry::ForClientSize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawPlotScene(image, geometry, simulation);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OriginalFrame)->Unit(benchmark::kMicrosecond);

// The transform alone, with its plan kept between frames as the picture keeps it.
void BM_MomentumDistribution(benchmark::State& state)
{
    const CSimulation& simulation = Scene(static_cast<int>(state.range(0)));
    CMomentumDistribution momentum;
    for (auto _ : state)
        benchmark::DoNotOptimize(momentum.Compute(simulation).data());
    state.SetItemsProcessed(state.iterations());
    state.counters["plans"] = momentum.PlansMade();
}
BENCHMARK(BM_MomentumDistribution)->Arg(100000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The frame's stepping at J = 5000: ten steps.
void BM_TenSteps(benchmark::State& state)
{
    CSimulation& simulation = Scene(5000);
    for (auto _ : state) {
        simulation.Advance(10);
        benchmark::DoNotOptimize(simulation.Psi());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TenSteps)->Unit(benchmark::kMicrosecond);

// Every combination of the parts that cost drawing time, at 1920 x 1080: range(0) a mask of
// the momentum panel (1), Re and Im (2), the phase's colours (4), the levels on the energy
// axis and across the well (8) and the logarithmic axis (16).
constexpr int kPartsMasks = 32;
constexpr int kLargeWidth = 1920;
constexpr int kLargeHeight = 1080;

void ShowMask(CTeachingPicture& picture, int mask)
{
    picture.SetMomentumPanel((mask & 1) != 0);
    picture.SetRealAndImaginary((mask & 2) != 0);
    picture.SetPhaseColours((mask & 4) != 0);
    picture.SetEnergyLevels((mask & 8) != 0);
    picture.Show(TeachingPart::WellLevels, (mask & 8) != 0);
    picture.Show(TeachingPart::LogDensity, (mask & 16) != 0);
}

void BM_TeachingParts(benchmark::State& state)
{
    CTeachingPicture picture;
    ShowMask(picture, static_cast<int>(state.range(0)));
    DrawFrames(state, picture, Scene(100000), kLargeWidth, kLargeHeight);
}
BENCHMARK(BM_TeachingParts)->DenseRange(0, kPartsMasks - 1)->Unit(benchmark::kMicrosecond);

std::string PartsNamed(int mask)
{
    static const char* const kNames[] = {"panel", "Re/Im", "phase", "levels", "log"};
    std::string names;
    for (int bit = 0; bit < 5; ++bit) {
        if ((mask & (1 << bit)) != 0)
            names += (names.empty() ? "" : " + ") + std::string(kNames[bit]);
    }
    return names.empty() ? "plain" : names;
}

}  // namespace

void PrintTeachingPartsSummary()
{
    const auto& rates = MeasuredRates();
    std::printf("\nTeaching view, J = 100000 in %d x %d, every combination of parts: a frame's "
                "drawing in ms (goal: at most 8)\n",
                kLargeWidth, kLargeHeight);
    double slowest = 0.0;
    int slowestMask = -1;
    for (int mask = 0; mask < kPartsMasks; ++mask) {
        const auto found = rates.find("BM_TeachingParts/" + std::to_string(mask));
        if (found == rates.end())
            continue;
        const double ms = 1e3 / found->second;
        std::printf("  %-36s %6.2f\n", PartsNamed(mask).c_str(), ms);
        if (ms > slowest) {
            slowest = ms;
            slowestMask = mask;
        }
    }
    if (slowestMask >= 0)
        std::printf("  the slowest: %s, %.2f ms\n", PartsNamed(slowestMask).c_str(), slowest);
}

void PrintTeachingSummary()
{
    const auto& rates = MeasuredRates();
    const auto rate = [&](const std::string& name) {
        const auto found = rates.find(name);
        return found == rates.end() ? NAN : found->second;
    };
    const double original = rate("BM_OriginalFrame");
    const double plain = rate("BM_TeachingFrame/100000/0");
    const double panel = rate("BM_TeachingFrame/100000/1");
    const double parts = rate("BM_TeachingFrame/100000/2");
    const double logLevels = rate("BM_TeachingFrame/100000/3");
    if (std::isnan(original) || std::isnan(plain))
        return;
    std::printf("\nTeaching view, J = 100000 in %d x %d, drawing alone, frames per second\n",
                kWidth, kHeight);
    std::printf("  original %.0f; teaching %.0f (%.2fx the original), with the momentum panel "
                "%.0f, with Re, Im and phase %.0f, with the logarithmic axis and the levels "
                "across the well %.0f (goal: at least 200)\n",
                original, plain, plain / original, panel, parts, logLevels);
    const double large = rate("BM_MomentumDistribution/100000");
    const double small = rate("BM_MomentumDistribution/5000");
    const double frame = 1.0 / rate("BM_TenSteps") + 1.0 / rate("BM_TeachingFrame/5000/1");
    std::printf("Momentum distribution: %.3f ms a frame at J = 100000 (goal: at most 2 ms); at "
                "J = 5000 %.3f ms, %.1f%% of a frame of 10 steps and the picture with the "
                "panel (goal: at most 25%%)\n",
                1e3 / large, 1e3 / small, 100.0 / small / frame);
}
