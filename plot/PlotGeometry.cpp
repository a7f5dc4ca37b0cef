// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotGeometry.h"

// Dividing by doubles keeps the fractions of odd heights: 601 gives 300.5 and 150.25.
PlotGeometry PlotGeometry::ForClientSize(int width, int height)
{
    PlotGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    geometry.axisY = height / 2.0;
    geometry.scaleY = height / 4.0;
    return geometry;
}
