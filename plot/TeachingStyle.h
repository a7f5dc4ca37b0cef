// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <vector>

// The teaching view's measures, which grow with the picture, and its small drawing helpers.

// Text a fortieth of the picture's height, at least 12 px; large type, for the back of a room,
// a sixteenth, at least 24 px, in bold; beside the momentum panel, which needs room for a
// second set of axes, a nineteenth.
int TextSize(int height, bool large = false, bool withPanel = false);
// The text's font; the family is named, so that the window and tavon-batch set the same glyphs.
QFont TextFont(int height, bool large = false, bool withPanel = false);
// 2 px at 1000 px wide, never thinner than the original plot's 1 px.
double LineWidth(int width);
// An axis's number: four significant digits, the point whatever the locale.
QString TickText(double value);
void DrawPolyline(QPainter& painter, const std::vector<QPointF>& points, QRgb color, double width,
                  Qt::PenStyle style = Qt::SolidLine);
