// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Simulation.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

// A curve of many more points than pixel columns, kept to what shows: in each column its
// first and last point and, in their order, its lowest and highest. The drawn line covers the
// same pixels, and its cost no longer grows with the grid (100000 points become a few per
// column).
std::vector<QPointF> KeepWhatShows(const std::vector<QPointF>& curve, double columns);

// The curve of value(i) over the grid's points across the area, at x_i = i dx of the box,
// kept to what shows as KeepWhatShows keeps it, without first making a point for each of
// the grid's points: in each pixel column the values are scanned for their lowest and highest
// and only the kept ones are placed. toY must fall as the value rises.
template <typename Value, typename ToY>
std::vector<QPointF> GridCurve(const CSimulation& simulation, const QRectF& area, Value value,
                               ToY toY)
{
    const int points = simulation.Points();
    const double dx = simulation.Dx();
    const auto X = [&](int i) { return area.left() + i * dx * area.width(); };
    std::vector<QPointF> curve;
    if (points <= 2.0 * area.width()) {
        curve.reserve(static_cast<std::size_t>(points));
        for (int i = 0; i < points; ++i)
            curve.emplace_back(X(i), toY(value(i)));
        return curve;
    }
    curve.reserve(static_cast<std::size_t>(4.0 * area.width()) + 8);
    const double pointsPerColumn = 1.0 / (dx * area.width());
    int first = 0;
    while (first < points) {
        const double column = std::floor(X(first));
        // The column's last point: a guess from the spacing, then made exact.
        int last = std::clamp(static_cast<int>((column + 1.0 - area.left()) * pointsPerColumn) - 1,
                              first, points - 1);
        while (last > first && std::floor(X(last)) != column)
            --last;
        while (last + 1 < points && std::floor(X(last + 1)) == column)
            ++last;
        int lowest = first;  // the smallest value: the lowest point on the screen
        int highest = first;
        double smallest = value(first);
        double largest = smallest;
        for (int i = first + 1; i <= last; ++i) {
            const double v = value(i);
            if (v < smallest) {
                smallest = v;
                lowest = i;
            }
            if (v > largest) {
                largest = v;
                highest = i;
            }
        }
        curve.emplace_back(X(first), toY(value(first)));
        for (const int k : {std::min(lowest, highest), std::max(lowest, highest)}) {
            if (k != first && k != last)
                curve.emplace_back(X(k), toY(value(k)));
        }
        if (last != first)
            curve.emplace_back(X(last), toY(value(last)));
        first = last + 1;
    }
    return curve;
}
