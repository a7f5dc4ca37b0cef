// SPDX-License-Identifier: GPL-3.0-or-later
#include "WellLevels.h"

#include "Colors.h"
#include "TeachingStyle.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

Axis WellLevelsAxis(const CSimulation& simulation, const std::vector<LevelMark>& levels,
                    const QRectF& area)
{
    double bottom = HUGE_VAL;
    for (int i = 0; i < simulation.Points(); ++i)
        bottom = std::min(bottom, simulation.Potential()[i] / kEnergyUnit);
    const double highest = levels.back().energy;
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
        const double a = potential[i] / kEnergyUnit - energy;
        const double b = potential[i + 1] / kEnergyUnit - energy;
        return (i + a / (a - b)) * dx;
    };
    std::vector<LevelSpan> spans;
    for (int i = 0; i < points; ++i) {
        if (!below(i))
            continue;
        const int first = i;
        while (i + 1 < points && below(i + 1))
            ++i;
        spans.push_back({first == 0 ? 0.0 : crossing(first - 1),
                         i + 1 == points ? (points - 1) * dx : crossing(i)});
    }
    return spans;
}

void DrawWellLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                    const CSimulation& simulation, const std::vector<LevelMark>& levels,
                    double line)
{
    const QFontMetricsF metrics(painter.font());
    const double boxWidth = (simulation.Points() - 1) * simulation.Dx();
    const auto X = [&](double x) { return area.left() + x / boxWidth * area.width(); };
    for (const LevelMark& level : levels) {
        const double y = energy.Y(level.energy);
        if (y < area.top() || y > area.bottom())
            continue;
        const std::vector<LevelSpan> spans = ClassicallyAllowed(simulation, level.energy);
        for (const LevelSpan& span : spans)
            DrawPolyline(painter, {QPointF(X(span.from), y), QPointF(X(span.to), y)},
                         kTeachingLevelColor, line, level.bound ? Qt::SolidLine : Qt::DashLine);
        if (spans.empty())
            continue;
        painter.setPen(QColor::fromRgb(kTeachingLevelColor));
        const QString number = QString::number(level.n);
        const double right = std::min(X(spans.back().to) + line * 2.0,
                                      area.right() - metrics.horizontalAdvance(number));
        painter.drawText(QPointF(right, y + metrics.ascent() / 2.5), number);
    }
}
