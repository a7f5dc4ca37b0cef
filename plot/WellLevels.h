// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TeachingAxis.h"
#include "TeachingScene.h"

#include <QPainter>
#include <QRectF>

#include <optional>
#include <vector>

class CSimulation;

// The levels as in a textbook: each a line across the well at its energy, between its
// classical turning points (where V = E, between grid points by the straight line through
// them), in every stretch of the box where V lies at or below it, numbered at its right end;
// solid where the potential binds it, dashed where only the box's walls do.

// How many of the lowest levels are drawn so.
inline constexpr int kWellLevels = 10;

// The energy axis for them: from the bottom of the potential to half a spacing above the
// highest, so that every line stands apart (the potential above it leaves the plot).
Axis WellLevelsAxis(double potentialBottom, const std::vector<LevelMark>& levels,
                    const QRectF& area);
// The potential's lowest value, energy units.
double PotentialBottom(const CSimulation& simulation);

// Where a level's lines begin and end, in box units.
std::vector<LevelSpan> ClassicallyAllowed(const CSimulation& simulation, double energy);

// With shares (|c_n|^2 by n, see LevelShares), a bar after each level's number as long as its
// share (five lines of text for all of it).
void DrawWellLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                    const CSimulation& simulation, const std::vector<LevelMark>& levels,
                    double line, const std::vector<double>* shares = nullptr);

// The level whose line passes nearest the point: within tolerance pixels above or below it,
// and between its line's ends (its number included); none elsewhere.
std::optional<int> WellLevelAt(QPointF point, const QRectF& area, const Axis& energy,
                               const CSimulation& simulation, const std::vector<LevelMark>& levels,
                               double tolerance);
