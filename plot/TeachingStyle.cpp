// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingStyle.h"

#include <QColor>
#include <QPen>

#include <algorithm>

// Derives type size and line width from the picture's pixel dimensions, each with a floor for
// small pictures.
int TextSize(int height, bool large, bool withPanel)
{
    // Integer division: height 480 gives 30, or 25 with the panel; the floor holds below 384, or
    // 456.
    if (large)
        return std::max(24, height / (withPanel ? 19 : 16));
    return std::max(12, height / 40);
}

QFont TextFont(int height, bool large, bool withPanel)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(TextSize(height, large, withPanel));
    font.setBold(large);  // strokes that stay whole at a distance
    return font;
}

double LineWidth(int width)
{
    return std::max(1.0, 2.0 * width / 1000.0);
}

QString TickText(double value)
{
    // Trailing zeros are dropped and large values turn exponential: 15000 becomes 1.5e+04.
    return QString::number(value, 'g', 4);
}

void DrawPolyline(QPainter& painter, const std::vector<QPointF>& points, QRgb color, double width,
                  Qt::PenStyle style)
{
    QPen pen{QColor::fromRgb(color), width, style, Qt::RoundCap, Qt::RoundJoin};
    // This pen stays set on the painter after the call.
    painter.setPen(pen);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}
