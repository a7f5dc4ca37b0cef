// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>

#include <vector>

// Draws a thick antialiased curve whose x never decreases (the graph of a function) straight
// into a 32-bit image: the points within half the width of the curve, as a pen with round caps
// and joins covers them. QPainter strokes such a curve of a few thousand points at 2.5 px in
// tens of milliseconds (its stroker and winding fill); this takes a fraction of one. Each
// pixel column is cut into four sub-columns; in each, the curve's thick cross-section is one
// span from its lowest to its highest point, whose coverage of every pixel is exact; a pixel
// blends the colour by the mean coverage of its sub-columns. Only pixels inside clip change.
// Returns false, drawing nothing, for an image that is not 32 bits a pixel.
bool RasterizeCurve(QImage& image, const std::vector<QPointF>& points, QRgb colour, double width,
                    const QRectF& clip);
