// SPDX-License-Identifier: GPL-3.0-or-later
#include "WellLevels.h"

#include "Colors.h"
#include "TeachingStyle.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// Places energy levels over the plot as lines across the well, and finds the level under a point.
// WellLevelsAxis gives the energy scale; DrawWellLevels and WellLevelAt need the same axis and
// area, or the hits would not match the lines drawn. Both take a level's stretches from SpansOf,
// which prefers those stored with the level and otherwise has ClassicallyAllowed scan the grid.
// Potentials are divided by kEnergyUnit before they meet level energies.
double PotentialBottom(const CSimulation& simulation)
{
    // With no points the result stays HUGE_VAL; a NaN potential is passed over, since std::min
    // then keeps its first argument.
    double bottom = HUGE_VAL;
    for (int i = 0; i < simulation.Points(); ++i)
        bottom = std::min(bottom, simulation.Potential()[i] / kEnergyUnit);
    return bottom;
}

// The levels must not be empty, and must ascend for the last to be the highest.
Axis WellLevelsAxis(double bottom, const std::vector<LevelMark>& levels, const QRectF& area)
{
    const double highest = levels.back().energy;
    // The mean spacing: levels at 1, 3 and 7 give (7 - 1) / 2 = 3, so the axis ends at 8.5. A
    // single level uses its distance from the bottom instead.
    const double spacing = levels.size() > 1
                               ? (highest - levels.front().energy) / (levels.size() - 1.0)
                               : std::fabs(highest - bottom);
    return Axis{bottom, highest + 0.5 * spacing, area.top(), area.bottom()}.Sane();
}

std::vector<LevelSpan> ClassicallyAllowed(const CSimulation& simulation, double energy)
{
    const int points = simulation.Points();
    const double* potential = simulation.Potential();
    const double dx = simulation.Dx();
    const auto below = [&](int i) { return potential[i] / kEnergyUnit <= energy; };
    // Where V crosses the energy between points i and i + 1, in box units.
    const auto crossing = [&](int i) {
        // Called only where one point is at or below the energy and the other above it, so a - b
        // is not zero: a = -1 and b = 3 give a quarter of a step past point i.
        const double a = potential[i] / kEnergyUnit - energy;
        const double b = potential[i + 1] / kEnergyUnit - energy;
        return (i + a / (a - b)) * dx;
    };
    std::vector<LevelSpan> spans;
    for (int i = 0; i < points; ++i) {
        if (!below(i))
            continue;
        const int first = i;
        // Leaves i on the stretch's last point, which the right-hand crossing needs.
        while (i + 1 < points && below(i + 1))
            ++i;
        // A stretch that reaches a wall ends there: a crossing would need a point outside the
        // grid.
        spans.push_back({first == 0 ? 0.0 : crossing(first - 1),
                         i + 1 == points ? (points - 1) * dx : crossing(i)});
    }
    return spans;
}

namespace {

// A level's stretches: those found for the set-up, or found now into scratch.
const std::vector<LevelSpan>& SpansOf(const LevelMark& level, const CSimulation& simulation,
                                      std::vector<LevelSpan>& scratch)
{
    // The result may refer to scratch, so the caller must keep scratch alive while it reads the
    // stretches.
    if (!level.spans.empty())
        return level.spans;
    scratch = ClassicallyAllowed(simulation, level.energy);
    return scratch;
}

// The picture's column of a point of the box.
double Column(const QRectF& area, const CSimulation& simulation, double x)
{
    const double boxWidth = (simulation.Points() - 1) * simulation.Dx();
    return area.left() + x / boxWidth * area.width();
}

}  // namespace

std::optional<int> WellLevelAt(QPointF point, const QRectF& area, const Axis& energy,
                               const CSimulation& simulation, const std::vector<LevelMark>& levels,
                               double tolerance)
{
    std::optional<int> nearest;
    // Starts at the tolerance and shrinks with each hit, so a later level wins only when it is as
    // near or nearer.
    double distance = tolerance;
    for (const LevelMark& level : levels) {
        const double y = energy.Y(level.energy);
        if (y < area.top() || y > area.bottom() || std::fabs(point.y() - y) > distance)
            continue;
        std::vector<LevelSpan> found;
        const std::vector<LevelSpan>& spans = SpansOf(level, simulation, found);
        if (spans.empty())
            continue;
        // From the line's left end to past its number.
        const double from = Column(area, simulation, spans.front().from) - tolerance;
        // The range runs from the first stretch to the last, so a point over the barrier between
        // two wells still counts.
        const double to = Column(area, simulation, spans.back().to) + 3.0 * tolerance;
        if (point.x() < from || point.x() > to)
            continue;
        nearest = level.n;
        distance = std::fabs(point.y() - y);
    }
    return nearest;
}

void DrawWellLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                    const CSimulation& simulation, const std::vector<LevelMark>& levels,
                    double line, const std::vector<double>* shares)
{
    const QFontMetricsF metrics(painter.font());
    const double boxWidth = (simulation.Points() - 1) * simulation.Dx();
    const auto X = [&](double x) { return area.left() + x / boxWidth * area.width(); };
    for (const LevelMark& level : levels) {
        const double y = energy.Y(level.energy);
        if (y < area.top() || y > area.bottom())
            continue;
        std::vector<LevelSpan> found;
        const std::vector<LevelSpan>& spans = SpansOf(level, simulation, found);
        for (const LevelSpan& span : spans)
            DrawPolyline(painter, {QPointF(X(span.from), y), QPointF(X(span.to), y)},
                         kTeachingLevelColor, line, level.bound ? Qt::SolidLine : Qt::DashLine);
        if (spans.empty())
            continue;
        painter.setPen(QColor::fromRgb(kTeachingLevelColor));
        const QString number = QString::number(level.n);
        // Held back by the number's own width, so that a line reaching the right wall keeps its
        // number inside the plot.
        const double right = std::min(X(spans.back().to) + line * 2.0,
                                      area.right() - metrics.horizontalAdvance(number));
        // The baseline goes below the line, to bring the digits about level with it.
        painter.drawText(QPointF(right, y + metrics.ascent() / 2.5), number);
        const std::size_t n = static_cast<std::size_t>(level.n);
        // Written as a negation so that a NaN share gets no bar either.
        if (shares == nullptr || n >= shares->size() || !((*shares)[n] > 0.0))
            continue;
        const double left = right + metrics.horizontalAdvance(number) + metrics.height() / 3.0;
        // With text 20 px high a share of 0.3 gives 30 px, cut at the plot's right edge. No room
        // left makes the length zero or negative and no bar is drawn; a tiny share is widened to
        // the line's width so that it still shows.
        const double length = std::min((*shares)[n] * 5.0 * metrics.height(), area.right() - left);
        if (length > 0.0)
            painter.fillRect(QRectF(left, y - metrics.height() / 4.0, std::max(length, line),
                                    metrics.height() / 2.0),
                             QColor::fromRgb(kTeachingLevelColor));
    }
}
