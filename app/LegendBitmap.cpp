/*
 * Draws the legend picture for the "Dowolny potencjal" dialog: three coloured lines, each
 * explained by two rows of text.
 */
#include "LegendBitmap.h"

#include "view/Colors.h"

#include <QPainter>

namespace {

struct LegendEntry
{
    QRgb color;
    int y;  // row of the line
    const char* firstLine;
    const char* secondLine;
};

}  // namespace

QImage LegendBitmap()
{
    // The dialog gives the picture 79 by 85 units, which is about 118 by 138 pixels at 1.5 by
    // 1.625 pixels a unit.
    QImage bitmap(118, 138, QImage::Format_RGB32);
    bitmap.fill(kLegendBackgroundColor);
    QPainter painter(&bitmap);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    painter.setFont(font);
    const LegendEntry entries[] = {
        {kMeanEnergyColor, 11, "średnia energia", "paczki falowej"},
        {kDrawnCurveColor, 56, "aktualny", "potencjał"},
        {kZeroEnergyColor, 105, "zerowa energia", "potencjalna"},
    };
    for (const LegendEntry& entry : entries) {
        painter.fillRect(7, entry.y, 13, 1, QColor(entry.color));  // x 7 ... 19
        painter.setPen(QColor(kLegendTextColor));
        // Seven pixels above and below centre the text on its line: for y 56 the box covers rows
        // 49 to 62.
        painter.drawText(QRect(26, entry.y - 7, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(entry.firstLine));
        painter.drawText(QRect(26, entry.y + 6, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(entry.secondLine));
    }
    return bitmap;
}
