// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The well's level lines found in a teaching picture by their colour.

#include "plot/Colors.h"

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Whether a pixel has the levels' colour.
inline bool IsLevelColour(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(kTeachingLevelColor)) < 40 &&
           std::abs(qGreen(pixel) - qGreen(kTeachingLevelColor)) < 40 &&
           std::abs(qBlue(pixel) - qBlue(kTeachingLevelColor)) < 40;
}

// A run of a colour along a row: the well's level line is the longest in its row.
struct LevelLine
{
    int row;
    int left;
    int right;
};

// The level lines across the well, from the lowest up: the longest run of the levels' colour
// in each row that has one longer than 20 px.
inline std::vector<LevelLine> LevelLines(const QImage& picture, const QRectF& area)
{
    std::vector<LevelLine> lines;
    for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
        LevelLine longest{y, 0, -1};
        for (int x = static_cast<int>(area.left()); x < static_cast<int>(area.right()); ++x) {
            if (!IsLevelColour(picture.pixel(x, y)))
                continue;
            int end = x;
            while (end + 1 < static_cast<int>(area.right()) &&
                   IsLevelColour(picture.pixel(end + 1, y)))
                ++end;
            if (end - x > longest.right - longest.left)
                longest = {y, x, end};
            x = end;
        }
        if (longest.right - longest.left > 20) {
            if (!lines.empty() && y - lines.back().row <= 2)
                continue;  // the same line, a row further
            lines.push_back(longest);
        }
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}
