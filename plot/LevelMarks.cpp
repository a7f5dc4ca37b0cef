// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelMarks.h"

#include "Colors.h"
#include "TeachingStyle.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The order in which levels claim their rows: by their rank among the lowest or among those
// nearest <E>, whichever is better.
std::vector<std::size_t> ByPriority(const std::vector<LevelMark>& levels, double meanEnergy)
{
    std::vector<std::size_t> byDistance(levels.size());
    std::iota(byDistance.begin(), byDistance.end(), std::size_t{0});
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(levels[a].energy - meanEnergy) < std::fabs(levels[b].energy - meanEnergy);
    });
    std::vector<std::size_t> priority(levels.size());
    std::iota(priority.begin(), priority.end(), std::size_t{0});  // its rank among the lowest
    for (std::size_t rank = 0; rank < byDistance.size(); ++rank)
        priority[byDistance[rank]] = std::min(priority[byDistance[rank]], rank);
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return priority[a] < priority[b]; });
    return order;
}

bool Near(const std::vector<double>& rows, double y, double distance)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](double row) { return std::fabs(row - y) < distance; });
}

// A number's box, with its margin, lies in the plot and covers no other number and no
// obstacle.
bool Clear(const QRectF& box, const QRectF& area, const std::vector<QRectF>& numbers,
           const LevelObstacles& obstacles)
{
    if (!area.contains(box))
        return false;
    if (std::any_of(numbers.begin(), numbers.end(),
                    [&](const QRectF& other) { return other.intersects(box); }))
        return false;
    if (std::any_of(obstacles.rows.begin(), obstacles.rows.end(),
                    [&](double row) { return row >= box.top() && row <= box.bottom(); }))
        return false;
    if (obstacles.curveRows) {
        const auto [top, bottom] = obstacles.curveRows(box.left(), box.right());
        if (top <= box.bottom() && bottom >= box.top())
            return false;
    }
    return true;
}

}  // namespace

Axis AxisForLevels(const Axis& energy, const std::vector<LevelMark>& levels, double textHeight)
{
    if (levels.empty())
        return energy;
    Axis axis = energy.Sane();
    const double height = axis.bottom - axis.top;
    // The lowest level at least a text line above the bottom: lower the axis's start so far.
    const double clearance = std::min(textHeight, 0.2 * height);
    const double lowest = levels.front().energy;
    if (!std::isfinite(lowest) || axis.Y(lowest) < axis.bottom - clearance)
        return axis;
    const double perPixel = (axis.high - axis.low) / (height - clearance);
    axis.low = std::min(axis.low, lowest - clearance * perPixel);
    return axis.Sane();
}

DrawnLevels DrawLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                       const std::vector<LevelMark>& levels, double meanEnergy, double line,
                       const LevelObstacles& obstacles)
{
    const QFontMetricsF metrics(painter.font());
    const double gap = std::max(4.0, 3.0 * line);
    const double length = 0.05 * area.width();
    const double margin = line;  // around a number's box
    // The |psi|^2 baseline along the bottom hides a line drawn on it.
    const double lowestRow = area.bottom() - 2.0 * line;
    std::vector<double> drawn;
    std::vector<QRectF> numbers;
    for (const std::size_t k : ByPriority(levels, meanEnergy)) {
        const double y = energy.Y(levels[k].energy);
        if (y < area.top() || y > lowestRow || Near(drawn, y, gap))
            continue;
        drawn.push_back(y);
        DrawPolyline(painter, {QPointF(area.left(), y), QPointF(area.left() + length, y)},
                     kTeachingLevelColor, line, levels[k].bound ? Qt::SolidLine : Qt::DashLine);

        // Beside the line's end, or where that is taken moved up or down by up to a line of
        // text, to the first place that covers nothing.
        const QString number = QString::number(levels[k].n);
        const double height = metrics.height();
        for (const double shift : {0.0, -0.5, 0.5, -1.0, 1.0}) {
            const QRectF box(area.left() + length + 0.3 * height, y - height / 2.0 + shift * height,
                             metrics.horizontalAdvance(number), height);
            if (!Clear(box.adjusted(-margin, -margin, margin, margin), area, numbers, obstacles))
                continue;
            numbers.push_back(box);
            painter.setPen(QColor::fromRgb(kTeachingLevelColor));
            painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), number);
            break;
        }
    }
    return {drawn, numbers};
}
