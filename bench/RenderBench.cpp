// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of J = 100000 points in 1000 x 600: the program's drawing, the same polylines
// drawn line by line, and the two polylines drawn by QPainter.

#include "BenchResults.h"

#include "sim/Simulation.h"
#include "sim/Units.h"
#include "plot/PlotScene.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Times three ways of drawing the same wave function and potential into an RGB32 image, then
// prints their frame rates side by side. The three benchmarks share one simulation, set up on
// first use and never stepped, so each frame shows the same data. Each counts one item a frame,
// which makes the measured item rate frames per second. The summary looks the rates up by
// benchmark name, so it has to be called after the runs.
constexpr int kPoints = 100000;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// A fresh packet on a wavy potential, as after loading a large potential file.
const CSimulation& Scene()
{
    // Initialised once, on the first call; the simulation inside is static too, so the reference
    // outlives the lambda.
    static const CSimulation& simulation = [] () -> const CSimulation& {
        static CSimulation s;
        std::vector<double> potential(kPoints);
        // The sum stays within 0 to 1. The slow wave spans about 3100 points, the fast one about
        // 7, so with at least 100 points a pixel column on average the fast wave swings many times
        // within one column.
        for (int i = 0; i < kPoints; ++i)
            potential[i] = 0.5 + 0.4 * std::sin(i * 0.002) + 0.1 * std::sin(i * 0.9);
        // The time step is 4 % of 1 / (4 J^2) = 2.5e-11.
        s.SetUp(SetUpRequest::ForFile(potential.data(), kPoints, 1e-12, 0.3, 0));
        return s;
    }();
    return simulation;
}

const PlotGeometry kGeometry = PlotGeometry::ForClientSize(kWidth, kHeight);

void BM_RenderProgram(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawPlotScene(image, kGeometry, Scene());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RenderLineByLine(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawPlotSceneLineByLine(image, kGeometry, Scene());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline: the two full polylines through QPainter, one-pixel pens, no antialiasing.
void BM_RenderQPainter(benchmark::State& state)
{
    const CSimulation& s = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const double step = kGeometry.PointStep(kPoints);
    for (auto _ : state) {
        // Built inside the loop, so a frame's time includes mapping the points to pixels.
        QPolygon potential(kPoints), density(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const int x = kGeometry.PointX(i, step);
            potential[i] = QPoint(x, kGeometry.PotentialY(s.Potential()[i]));
            density[i] = QPoint(x, kGeometry.DensityY(s.Psi()[i]));
        }
        // The image is reused, so the previous frame has to be cleared first.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Width 0 is Qt's cosmetic pen, one pixel under any transform.
        painter.setPen(QPen(QColor(150, 150, 120), 0));
        painter.drawPolyline(potential);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawPolyline(density);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RenderProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderLineByLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

void PrintRenderSummary()
{
    const auto& rates = MeasuredRates();
    // A filtered run may lack a rate; without all three, at() would throw.
    if (!rates.count("BM_RenderProgram") || !rates.count("BM_RenderLineByLine") ||
        !rates.count("BM_RenderQPainter"))
        return;
    const double program = rates.at("BM_RenderProgram");
    std::printf("\nFrame of %d points in %d x %d, frames per second\n", kPoints, kWidth, kHeight);
    // Ratios of rates: 1200 against 400 frames per second prints 3.0x, so above 1 the program is
    // faster.
    std::printf("  program %.0f, line by line %.0f, QPainter %.0f: %.1fx QPainter, %.1fx line by line\n",
                program, rates.at("BM_RenderLineByLine"), rates.at("BM_RenderQPainter"),
                program / rates.at("BM_RenderQPainter"), program / rates.at("BM_RenderLineByLine"));
}
