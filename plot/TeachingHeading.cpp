// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingHeading.h"

#include "Colors.h"
#include "PhaseFill.h"
#include "TeachingStyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The context of the teaching view's texts for the translation.
struct TeachingScene
{
    Q_DECLARE_TR_FUNCTIONS(TeachingScene)
};

// The smallest the legend's type shrinks to in the second row, as a share of the picture's.
constexpr double kSmallestLegendType = 0.5;

// The legend's extent from its first sample to its last name, in the font.
double LegendWidth(const QFont& font, const std::vector<LegendEntry>& entries)
{
    const QFontMetricsF metrics(font);
    const double sample = 2.0 * metrics.height();
    const double gap = metrics.height();
    double width = -gap;
    for (const LegendEntry& entry : entries)
        width += sample + gap / 3.0 + metrics.horizontalAdvance(entry.name) + gap;
    return width;
}

QRectF TextBox(const QFontMetricsF& metrics, double left, double baseline, const QString& text)
{
    return {left, baseline - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace

QString EnergyAxisTitle(const UnitScale& units)
{
    if (units.Physical())
        return QStringLiteral("V, <E> (eV)");
    return TeachingScene::tr("V, <E> (energia)");
}

QString DensityAxisTitle()
{
    return QStringLiteral("|ψ|²");
}

std::vector<LegendEntry> LegendEntries(const TeachingExtras& extras)
{
    std::vector<LegendEntry> entries = {
        {QStringLiteral("|ψ|²"), kTeachingDensityColor, Qt::SolidLine},
        {QStringLiteral("V"), kTeachingPotentialColor, Qt::SolidLine},
        {extras.wholePacket ? TeachingScene::tr("<E> calej paczki") : QStringLiteral("<E>"),
         kTeachingEnergyColor, Qt::DashLine},
    };
    if (extras.realAndImaginary) {
        entries.push_back({QStringLiteral("Re ψ"), kTeachingRealColor, Qt::SolidLine});
        entries.push_back({QStringLiteral("Im ψ"), kTeachingImaginaryColor, Qt::SolidLine});
    }
    if (extras.phaseColours)
        entries.push_back({QStringLiteral("arg ψ"), 0, Qt::SolidLine, true});
    if (extras.levels != nullptr || extras.wellLevels != nullptr)
        entries.push_back({QStringLiteral("Eₙ"), kTeachingLevelColor, Qt::SolidLine});
    return entries;
}

TeachingHeading LayOutHeading(QSize size, const QRectF& area, const QFont& font,
                              const QString& widestCaption, const std::vector<LegendEntry>& entries,
                              const UnitScale& units)
{
    TeachingHeading heading;
    const QFontMetricsF metrics(font);
    const double firstRow = metrics.height() * 0.3 + metrics.ascent();
    const double secondRow = firstRow + 1.2 * metrics.height();
    const double gap = metrics.height();
    const double edge = 2.0;
    heading.captionBaseline = heading.legendBaseline = firstRow;
    heading.titleBaseline = secondRow;

    // The axes' names above the plot's ends, in the second row.
    const QString energy = heading.energyTitleText = EnergyAxisTitle(units);
    heading.energyTitle = TextBox(
        metrics, std::max(edge, area.left() - metrics.horizontalAdvance(energy) / 2.0), secondRow, energy);
    const QString density = DensityAxisTitle();
    heading.densityTitle =
        TextBox(metrics, area.right() - metrics.horizontalAdvance(density) / 2.0, secondRow, density);

    // The caption from the plot's left end, moved left and then shrunk where it is too long.
    heading.captionFont = font;
    double captionWidth = metrics.horizontalAdvance(widestCaption);
    const double room = size.width() - 2.0 * edge;
    if (captionWidth > room) {
        heading.captionFont.setPixelSize(
            std::max(6, static_cast<int>(std::floor(font.pixelSize() * room / captionWidth))));
        captionWidth = QFontMetricsF(heading.captionFont).horizontalAdvance(widestCaption);
    }
    const double captionLeft = std::max(edge, std::min(area.left(), size.width() - edge - captionWidth));
    const QFontMetricsF captionMetrics(heading.captionFont);
    heading.caption = QRectF(captionLeft, firstRow - captionMetrics.ascent(), captionWidth,
                             captionMetrics.height());

    // The legend beside the caption where both fit, as it always was drawn.
    heading.legendFont = font;
    const double legendWidth = LegendWidth(font, entries);
    if (heading.caption.right() + gap <= area.right() - legendWidth) {
        heading.legend = QRectF(area.right() - legendWidth, firstRow - metrics.ascent(), legendWidth,
                                metrics.height());
        return heading;
    }
    // Otherwise in the second row, between the axes' names, in smaller type if need be.
    const double left = heading.energyTitle.right() + gap;
    const double right = heading.densityTitle.left() - gap;
    double width = legendWidth;
    for (int pixels = font.pixelSize();
         width > right - left && pixels > kSmallestLegendType * font.pixelSize(); --pixels) {
        heading.legendFont.setPixelSize(pixels - 1);
        width = LegendWidth(heading.legendFont, entries);
    }
    const QFontMetricsF legendMetrics(heading.legendFont);
    heading.legend = QRectF(std::max(left, right - width), secondRow - legendMetrics.ascent(), width,
                            legendMetrics.height());
    heading.legendBaseline = secondRow;
    return heading;
}

void DrawHeading(QPainter& painter, const TeachingHeading& heading, const QString& caption,
                 const std::vector<LegendEntry>& entries, double line)
{
    painter.save();
    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    painter.setFont(heading.captionFont);
    painter.drawText(QPointF(heading.caption.left(), heading.captionBaseline), caption);

    painter.setFont(heading.legendFont);
    const QFontMetricsF metrics(heading.legendFont);
    const double sample = 2.0 * metrics.height();
    const double gap = metrics.height();
    const double baseline = heading.legendBaseline;
    const double y = baseline - metrics.ascent() / 3.0;
    double x = heading.legend.left();
    for (const LegendEntry& entry : entries) {
        if (entry.hues) {
            const int steps = 12;
            for (int s = 0; s < steps; ++s) {
                const double turn = 2.0 * std::numbers::pi * (s + 0.5) / steps;
                painter.fillRect(QRectF(x + s * sample / steps, y - metrics.ascent() / 3.0,
                                        sample / steps + 0.5, 2.0 * metrics.ascent() / 3.0),
                                 PhaseColour(std::cos(turn), std::sin(turn)));
            }
        } else {
            DrawPolyline(painter, {QPointF(x, y), QPointF(x + sample, y)}, entry.color, line,
                         entry.style);
        }
        x += sample + gap / 3.0;
        painter.setPen(QColor::fromRgb(kTeachingInkColor));
        painter.drawText(QPointF(x, baseline), entry.name);
        x += metrics.horizontalAdvance(entry.name) + gap;
    }
    painter.restore();

    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    painter.drawText(QPointF(heading.energyTitle.left(), heading.titleBaseline),
                     heading.energyTitleText);
    painter.drawText(QPointF(heading.densityTitle.left(), heading.titleBaseline), DensityAxisTitle());
}
