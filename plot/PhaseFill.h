// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <functional>

class CSimulation;

// The colour of a phase on a hue wheel: arg psi = 0 is red, pi/2 yellow-green, pi cyan,
// -pi/2 violet; full saturation would glare on a projector, so a little less.
QColor PhaseColour(double re, double im);

// The area under |psi|^2 filled, column by column, with the colour of arg psi. In a pixel
// column that holds grid points, the point with the largest density gives the height and the
// colour, as the curve drawn over it reaches that height; a column between two points takes
// the line between them and the nearer point's phase. The area maps density 0 to its bottom
// and densityTop to its top.
void FillByPhase(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                 double densityTop);
// The same with the density's pixel row given (a logarithmic axis), within the area.
void FillByPhase(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                 const std::function<double(double density)>& row);
