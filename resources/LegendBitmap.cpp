// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegendBitmap.h"

#include "plot/Colors.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// Paints the legend into a 118 x 138 image from a small table. A table row holds a line's colour,
// its pixel row and an untranslated text; LegendBitmap draws the one-pixel line, then translates
// the text and sets its two halves to the right.
struct LegendEntry
{
    QRgb color;
    int y;  // row of the line
    const char* text;  // two lines
};

// The context of the legend's texts for the translation.
struct Legend
{
    Q_DECLARE_TR_FUNCTIONS(Legend)
};

}  // namespace

QImage LegendBitmap()
{
    QImage bitmap(118, 138, QImage::Format_RGB32);
    bitmap.fill(kLegendBackgroundColor);
    QPainter painter(&bitmap);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    painter.setFont(font);
    const LegendEntry entries[] = {
        {kMeanEnergyColor, 11, QT_TRANSLATE_NOOP("Legend", "średnia energia\npaczki falowej")},
        {kDrawnCurveColor, 56, QT_TRANSLATE_NOOP("Legend", "aktualny\npotencjał")},
        {kZeroEnergyColor, 105, QT_TRANSLATE_NOOP("Legend", "zerowa energia\npotencjalna")},
    };
    for (const LegendEntry& entry : entries) {
        painter.fillRect(7, entry.y, 13, 1, QColor(entry.color));  // x 7 ... 19
        painter.setPen(QColor(kLegendTextColor));
        // The table's macro only marks the text for extraction, so the translation happens here. A
        // translation without the newline leaves the second line empty, as value(1) past the end
        // gives an empty string.
        const QStringList lines = Legend::tr(entry.text).split(QLatin1Char('\n'));
        // The boxes end at the right edge (26 + 92 = 118). For y = 11 they start at rows 4 and 17.
        painter.drawText(QRect(26, entry.y - 7, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         lines.value(0));
        painter.drawText(QRect(26, entry.y + 6, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         lines.value(1));
    }
    return bitmap;
}
