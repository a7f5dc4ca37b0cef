// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TeachingAxis.h"
#include "TeachingScene.h"

#include <QPainter>
#include <QRectF>

#include <functional>
#include <utility>
#include <vector>

// What a level's number must not cover: rows of lines across the plot (the <E> line), and a
// curve's lowest and highest row over a range of columns (the potential).
struct LevelObstacles
{
    std::vector<double> rows;
    std::function<std::pair<double, double>(double left, double right)> curveRows;
};

// The levels as short lines from the energy axis into the plot, solid where the potential
// binds them and dashed where only the box does. Lines closer than a few pixels would merge
// into a band, so each is drawn only at that distance from those drawn before it: the lowest
// levels and those nearest <E> come first. Each is numbered right of its end where its number
// covers no other number, no obstacle and no part of the plot's frame.
struct DrawnLevels
{
    std::vector<double> rows;     // of the lines drawn
    std::vector<QRectF> numbers;  // the boxes of the numbers drawn
};
DrawnLevels DrawLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                       const std::vector<LevelMark>& levels, double meanEnergy, double line,
                       const LevelObstacles& obstacles);

// The energy axis made room on for the levels: the lowest drawn line stands clear of the
// plot's bottom, where |psi|^2 has its baseline.
Axis AxisForLevels(const Axis& energy, const std::vector<LevelMark>& levels, double textHeight);
