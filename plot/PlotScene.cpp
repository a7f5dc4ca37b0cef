// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotScene.h"

#include <QPainter>

#include <vector>

#include "PlotCoordinates.h"
#include "PlotRaster.h"

#include "sim/Simulation.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Points handled per block of coordinates, on the stack.
constexpr int kBlock = 512;

// Draws the polyline from (0, y0) through the points whose coordinates `coordinates(first,
// count, xs, ys)` gives, with the pixels of MoveTo and LineTo on the raster. Within one
// pixel column the vertical lines form a chain that covers every row between its lowest and
// highest start, plus the rows up to its end point when the chain ends beyond every start
// (a line does not cover its end point); such a chain is drawn as one span.
template <typename Coordinates>
void DrawColumnMergedPolyline(CPlotRaster& raster, int points, const Coordinates& coordinates)
{
    int xs[kBlock];
    int ys[kBlock];
    coordinates(0, 1, xs, ys);
    int x = 0;
    int y = ys[0];
    int lowest = INT_MAX;   // starts of the vertical lines in column x so far
    int highest = INT_MIN;  // (none while lowest > highest)
    const auto flush = [&] {
        if (lowest > highest)
            return;
        raster.FillColumn(x, y < lowest ? y + 1 : lowest, y > highest ? y - 1 : highest);
        lowest = INT_MAX;
        highest = INT_MIN;
    };
    for (int first = 0; first < points; first += kBlock) {
        const int count = std::min(kBlock, points - first);
        coordinates(first, count, xs, ys);
        for (int k = 0; k < count; ++k) {
            const int nextX = xs[k];
            const int nextY = ys[k];
            if (nextX != x) {
                flush();
                raster.MoveTo(x, y);
                raster.LineTo(nextX, nextY);
            } else {
                const bool moves = nextY != y;  // a line of no length covers nothing
                lowest = std::min(lowest, moves ? y : INT_MAX);
                highest = std::max(highest, moves ? y : INT_MIN);
            }
            x = nextX;
            y = nextY;
        }
    }
    flush();
}

}  // namespace

// The absorbing layers as a band behind the curves: the pixel columns of their grid points.
void DrawAbsorbingBand(CPlotRaster& raster, const PlotGeometry& geometry, double step,
                       const CSimulation& simulation)
{
    const CAbsorbingLayers& layers = simulation.AbsorbingLayers();
    if (layers.Empty())
        return;
    raster.SelectPen(kAbsorbingBandColor);
    const int points = simulation.Points();
    for (const auto& [from, to] : {std::pair{0, layers.LeftEnd()}, std::pair{layers.RightBegin(), points}}) {
        if (from >= to)
            continue;
        const int left = geometry.PointX(from, step);
        const int right = to == points ? geometry.width : geometry.PointX(to - 1, step);
        for (int x = left; x <= right; ++x)
            raster.FillColumn(x, 0, geometry.height - 1);
    }
}

void DrawPlotScene(QImage& image, const PlotGeometry& geometry, const CSimulation& simulation)
{
    CPlotRaster raster(image);
    raster.FillWhite();
    const int points = simulation.Points();
    const double step = geometry.PointStep(points);
    DrawAbsorbingBand(raster, geometry, step, simulation);

    raster.SelectPen(kPotentialColor);
    DrawColumnMergedPolyline(raster, points, [&](int first, int count, int* xs, int* ys) {
        ComputePointXs(geometry, step, first, count, xs);
        ComputePotentialYs(geometry, simulation.Potential() + first, count, ys);
    });
    raster.SelectPen(kDensityColor);
    DrawColumnMergedPolyline(raster, points, [&](int first, int count, int* xs, int* ys) {
        ComputePointXs(geometry, step, first, count, xs);
        ComputeDensityYs(geometry, simulation.Psi() + first, count, ys);
    });
}

void DrawPlotSceneLineByLine(QImage& image, const PlotGeometry& geometry,
                             const CSimulation& simulation)
{
    CPlotRaster raster(image);
    raster.FillWhite();
    const int points = simulation.Points();
    const double step = geometry.PointStep(points);
    DrawAbsorbingBand(raster, geometry, step, simulation);

    raster.SelectPen(kPotentialColor);
    raster.MoveTo(0, geometry.PotentialY(simulation.Potential()[0]));
    for (int i = 0; i < points; ++i)
        raster.LineTo(geometry.PointX(i, step), geometry.PotentialY(simulation.Potential()[i]));

    raster.SelectPen(kDensityColor);
    raster.MoveTo(0, geometry.DensityY(simulation.Psi()[0]));
    for (int i = 0; i < points; ++i)
        raster.LineTo(geometry.PointX(i, step), geometry.DensityY(simulation.Psi()[i]));
}

void DrawPlotSceneVectors(QPainter& painter, const PlotGeometry& geometry,
                          const CSimulation& simulation)
{
    painter.fillRect(QRect(0, 0, geometry.width, geometry.height),
                     QColor::fromRgb(kPlotBackgroundColor));
    const int points = simulation.Points();
    const double step = geometry.PointStep(points);
    const CAbsorbingLayers& layers = simulation.AbsorbingLayers();
    if (!layers.Empty()) {
        for (const auto& [from, to] :
             {std::pair{0, layers.LeftEnd()}, std::pair{layers.RightBegin(), points}}) {
            if (from >= to)
                continue;
            const int left = geometry.PointX(from, step);
            const int right = to == points ? geometry.width : geometry.PointX(to - 1, step);
            painter.fillRect(QRect(left, 0, right - left + 1, geometry.height),
                             QColor::fromRgb(kAbsorbingBandColor));
        }
    }
    // The points the raster joins, as two polylines of one-pixel lines.
    std::vector<QPoint> curve(static_cast<std::size_t>(points));
    const auto draw = [&](QRgb color) {
        painter.setPen(QPen(QColor::fromRgb(color), 1.0));
        painter.drawPolyline(curve.data(), points);
    };
    for (int i = 0; i < points; ++i)
        curve[static_cast<std::size_t>(i)] = {geometry.PointX(i, step),
                                              geometry.PotentialY(simulation.Potential()[i])};
    draw(kPotentialColor);
    for (int i = 0; i < points; ++i)
        curve[static_cast<std::size_t>(i)] = {geometry.PointX(i, step),
                                              geometry.DensityY(simulation.Psi()[i])};
    draw(kDensityColor);
}
