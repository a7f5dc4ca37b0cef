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
// With a 20-pixel font, a single line can go down to 10 pixels and two lines down to 5.
constexpr double kSmallestTwoLineType = 0.25;

// The legend's extent from its first sample to its last name, in the font.
double LegendWidth(const QFont& font, const std::vector<LegendEntry>& entries)
{
    const QFontMetricsF metrics(font);
    const double sample = 2.0 * metrics.height();
    const double gap = metrics.height();
    // Each entry adds a trailing gap, so starting at minus one gap leaves n - 1 gaps between n
    // entries; an empty list gives a negative width. The sample, the third of a gap and the gap
    // must stay the same as the steps of x in DrawHeading, or the names run out of the box laid
    // out here.
    double width = -gap;
    for (const LegendEntry& entry : entries)
        width += sample + gap / 3.0 + metrics.horizontalAdvance(entry.name) + gap;
    return width;
}

QRectF TextBox(const QFontMetricsF& metrics, double left, double baseline, const QString& text)
{
    // Text is drawn from its baseline but a box needs its top, which lies one ascent higher.
    return {left, baseline - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace

QString EnergyAxisTitle(const UnitScale& units, bool largeType)
{
    // Physical units come first: with them the title is the same in large type.
    if (units.Physical())
        return QStringLiteral("V, <E> (eV)");
    if (largeType)
        return QStringLiteral("V, <E>");
    return TeachingScene::tr("V, <E> (energia)");
}

QString DensityAxisTitle()
{
    return QStringLiteral("|ψ|²");
}

std::vector<LegendEntry> LegendEntries(const TeachingExtras& extras)
{
    // The order matters beyond the look: legendSplit is an index into this list, so LayOutHeading
    // and DrawHeading must be given the same entries.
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
    // The colour 0 is not used, as DrawHeading paints a row of hues for an entry with hues set.
    if (extras.phaseColours)
        entries.push_back({QStringLiteral("arg ψ"), 0, Qt::SolidLine, true});
    if (extras.levels != nullptr || extras.wellLevels != nullptr)
        entries.push_back({QStringLiteral("Eₙ"), kTeachingLevelColor, Qt::SolidLine});
    return entries;
}

TeachingHeading LayOutHeading(QSize size, const QRectF& area, const QFont& font,
                              const QString& widestCaption, const std::vector<LegendEntry>& entries,
                              const UnitScale& units, bool largeType)
{
    TeachingHeading heading;
    const QFontMetricsF metrics(font);
    // With a height of 20 and an ascent of 16 the first baseline is at 22 and the second at 46,
    // which leaves a fifth of a height between the rows.
    const double firstRow = metrics.height() * 0.3 + metrics.ascent();
    const double secondRow = firstRow + 1.2 * metrics.height();
    const double gap = metrics.height();
    const double edge = 2.0;
    heading.captionBaseline = heading.legendBaseline = firstRow;
    heading.titleBaseline = secondRow;

    // The axes' names above the plot's ends, in the second row.
    const QString energy = heading.energyTitleText = EnergyAxisTitle(units, largeType);
    // Centred on the plot's left edge, but starting no less than 2 pixels inside the picture.
    heading.energyTitle = TextBox(
        metrics, std::max(edge, area.left() - metrics.horizontalAdvance(energy) / 2.0), secondRow, energy);
    const QString density = DensityAxisTitle();
    heading.densityTitle =
        TextBox(metrics, area.right() - metrics.horizontalAdvance(density) / 2.0, secondRow, density);

    // The caption from the plot's left end, moved left and then shrunk where it is too long.
    heading.captionFont = font;
    double captionWidth = metrics.horizontalAdvance(widestCaption);
    const double room = size.width() - 2.0 * edge;
    // The font must have its size set in pixels, as Qt's pixelSize() gives -1 for one set in
    // points. A 30-pixel caption 1000 wide in a room of 600 is set at 18 pixels, and never below
    // 6. Its width is then measured again, because text does not scale exactly with the pixel
    // size.
    if (captionWidth > room) {
        heading.captionFont.setPixelSize(
            std::max(6, static_cast<int>(std::floor(font.pixelSize() * room / captionWidth))));
        captionWidth = QFontMetricsF(heading.captionFont).horizontalAdvance(widestCaption);
    }
    // Moves left only as far as the caption's end needs to stay within the picture, and never past
    // the left margin.
    const double captionLeft = std::max(edge, std::min(area.left(), size.width() - edge - captionWidth));
    const QFontMetricsF captionMetrics(heading.captionFont);
    heading.caption = QRectF(captionLeft, firstRow - captionMetrics.ascent(), captionWidth,
                             captionMetrics.height());

    // The legend beside the caption where both fit, as it always was drawn.
    heading.legendFont = font;
    const double legendWidth = LegendWidth(font, entries);
    // The caption's box is that of its widest form, so the legend does not jump between the rows
    // as the numbers in the caption change. The early return leaves legendSplit at 0 and the
    // legend's baseline on the first row.
    if (heading.caption.right() + gap <= area.right() - legendWidth) {
        heading.legend = QRectF(area.right() - legendWidth, firstRow - metrics.ascent(), legendWidth,
                                metrics.height());
        return heading;
    }
    // Otherwise in the second row, between the axes' names, in smaller type if need be; and
    // where even that is too long (large type's many parts), in two lines of it there.
    const double left = heading.energyTitle.right() + gap;
    const double right = heading.densityTitle.left() - gap;
    // The length of the longer line when the entries from split on go to a second line; a split of
    // 0 means a single line.
    const auto widest = [&](const QFont& type, std::size_t split) {
        if (split == 0)
            return LegendWidth(type, entries);
        const std::vector<LegendEntry> first(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(split));
        const std::vector<LegendEntry> second(entries.begin() + static_cast<std::ptrdiff_t>(split), entries.end());
        return std::max(LegendWidth(type, first), LegendWidth(type, second));
    };
    // Two lines share the band between the caption and the plot; one line of smaller type
    // keeps at least half the picture's type, two lines at least kSmallestTwoLineType of it.
    const double band = area.top() - heading.caption.bottom() - 2.0;
    // Only two lines are checked for height, since a single line is never in larger type than the
    // picture's.
    const auto fits = [&](const QFont& type, std::size_t split) {
        return widest(type, split) <= right - left &&
               (split == 0 || 2.0 * QFontMetricsF(type).height() <= band);
    };
    // Starts again from the picture's full type, so that the try with two lines does not inherit
    // the size the single line ended at. It goes down a pixel at a time and stops at the first
    // size that fits or at the smallest allowed, leaving that size in legendFont either way.
    const auto shrink = [&](std::size_t split, double smallest) {
        heading.legendFont = font;
        for (int pixels = font.pixelSize();
             !fits(heading.legendFont, split) && pixels > smallest * font.pixelSize(); --pixels)
            heading.legendFont.setPixelSize(pixels - 1);
        return fits(heading.legendFont, split);
    };
    heading.legendSplit = 0;
    if (!shrink(0, kSmallestLegendType) && entries.size() > 1) {
        // The split that makes the longer line shortest.
        heading.legendSplit = 1;
        // Splits run from 1 to one less than the number of entries, so neither line is empty, and
        // the first of equal ones is kept. For parts 100, 40 and 50 wide with gaps of 20, a split
        // at 1 gives a longer line of 110 and at 2 one of 160, so 1 stays.
        for (std::size_t split = 2; split < entries.size(); ++split) {
            if (widest(font, split) < widest(font, heading.legendSplit))
                heading.legendSplit = split;
        }
        shrink(heading.legendSplit, kSmallestTwoLineType);
    }
    const double width = widest(heading.legendFont, heading.legendSplit);
    const QFontMetricsF legendMetrics(heading.legendFont);
    if (heading.legendSplit == 0) {
        // Set against the density axis's name on the right; the maximum keeps a legend wider than
        // the space from starting over the energy axis's name.
        heading.legend = QRectF(std::max(left, right - width), secondRow - legendMetrics.ascent(), width,
                                legendMetrics.height());
        heading.legendBaseline = secondRow;
    } else {
        // Two lines in the middle of the band.
        const double top = heading.caption.bottom() + 1.0 + (band - 2.0 * legendMetrics.height()) / 2.0;
        heading.legend = QRectF(std::max(left, right - width), top, width, 2.0 * legendMetrics.height());
        heading.legendBaseline = top + legendMetrics.ascent();
        heading.legendSecondBaseline = heading.legendBaseline + legendMetrics.height();
    }
    return heading;
}

void DrawHeading(QPainter& painter, const TeachingHeading& heading, const QString& caption,
                 const std::vector<LegendEntry>& entries, double line)
{
    painter.save();
    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    painter.setFont(heading.captionFont);
    // The left end comes from the widest caption's box, so the text does not shift as its numbers
    // change.
    painter.drawText(QPointF(heading.caption.left(), heading.captionBaseline), caption);

    painter.setFont(heading.legendFont);
    const QFontMetricsF metrics(heading.legendFont);
    const double sample = 2.0 * metrics.height();
    const double gap = metrics.height();
    double baseline = heading.legendBaseline;
    double y = baseline - metrics.ascent() / 3.0;
    double x = heading.legend.left();
    for (const LegendEntry& entry : entries) {
        // Compares addresses, which works because entry is a reference into the same vector; a
        // copy in the loop would never match.
        if (heading.legendSplit > 0 && &entry == &entries[heading.legendSplit]) {  // the second line
            baseline = heading.legendSecondBaseline;
            y = baseline - metrics.ascent() / 3.0;
            x = heading.legend.left();
        }
        if (entry.hues) {
            const int steps = 12;
            for (int s = 0; s < steps; ++s) {
                // Each patch takes the hue at the middle of its twelfth of a turn, the first at 15
                // degrees. The patches are half a pixel wider than their step, so that no seams
                // show between them.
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
    // Brings back the caller's font for the axes' names. LayOutHeading measured them in the
    // picture's font, so the painter must come here with that font set.
    painter.restore();

    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    painter.drawText(QPointF(heading.energyTitle.left(), heading.titleBaseline),
                     heading.energyTitleText);
    painter.drawText(QPointF(heading.densityTitle.left(), heading.titleBaseline), DensityAxisTitle());
}
