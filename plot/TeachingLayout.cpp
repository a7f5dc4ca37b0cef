// SPDX-License-Identifier: GPL-3.0-or-later
// Where the teaching view puts its plot, its momentum panel and the titles under them.
#include "TeachingScene.h"

#include "TeachingHeading.h"
#include "TeachingStyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>

namespace {

// The context of the teaching view's texts for the translation.
struct TeachingScene
{
    Q_DECLARE_TR_FUNCTIONS(TeachingScene)
};

}  // namespace

namespace {

// The picture's lower part that the momentum panel takes, its labels included.
double PanelBlock(int height, bool largeType)
{
    return (largeType ? 0.4 : 0.3) * height;
}

}  // namespace

QRectF TeachingPlotArea(int width, int height, bool withPanel, bool largeType)
{
    // All margins are multiples of the type's size, so they grow with the text they hold. With a
    // size of 10, a picture of 800 by 600 without the panel has its plot at (50, 32), 705 wide and
    // 536 high. The lower bound of 1 keeps the plot from being empty or reversed in a tiny
    // picture.
    const double text = TextSize(height, largeType, withPanel);
    const double left = 5.0 * text;
    const double right = 4.5 * text;
    const double top = 3.2 * text;  // the caption and the legend, then the axes' names
    const double bottom = 3.2 * text + (withPanel ? PanelBlock(height, largeType) : 0.0);
    return {left, top, std::max(1.0, width - left - right), std::max(1.0, height - top - bottom)};
}

QRectF MomentumPanelArea(int width, int height, bool largeType)
{
    const double text = TextSize(height, largeType, true);
    // The panel takes the plot's left end and width, so the two stand exactly under each other.
    // With a type size of 10 and a height of 600 in normal type, the block starts at 420, the
    // panel at 428, and it is 142 high, leaving three type sizes for the labels below.
    const QRectF plot = TeachingPlotArea(width, height, true, largeType);
    const double top = height - PanelBlock(height, largeType) + 0.8 * text;
    return {plot.left(), top, plot.width(), std::max(1.0, height - 3.0 * text - top)};
}

BottomTitle LayOutBottomTitle(double pictureWidth, const QRectF& area, const QFont& font,
                              const QString& text)
{
    BottomTitle title{text, font, {}, {}};
    // A title wider than the picture is set smaller, to fit it.
    const double room = pictureWidth - 4.0;
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    // Never below 8 pixels. The width is measured again in the new font further down, as the
    // centring needs the real one.
    if (wide > room)
        title.font.setPixelSize(std::max(8, static_cast<int>(font.pixelSize() * room / wide)));
    const QFontMetricsF metrics(title.font);
    const QFontMetricsF picture(font);  // the rows below the axis keep the picture's type
    const double width = metrics.horizontalAdvance(text);
    // Centred under the area, then kept 2 pixels inside the picture: a title 100 wide centred at
    // 760 in a picture of 800 starts at 698 instead of 710. The inner maximum keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow. The baseline leaves
    // a third of a row and one full row free below the area.
    title.baseline = QPointF(std::clamp(area.center().x() - width / 2.0, 2.0, std::max(2.0, pictureWidth - 2.0 - width)),
                             area.bottom() + picture.height() / 3.0 + picture.height() + picture.ascent());
    title.box = QRectF(title.baseline.x(), title.baseline.y() - metrics.ascent(), width, metrics.height());
    return title;
}

QString MomentumPanelTitle(bool largeType, bool wholePacket)
{
    // Large type says less.
    if (largeType)
        return wholePacket ? TeachingScene::tr("|φ(k)|² calej paczki (E = 1: k = 1)")
                           : TeachingScene::tr("|φ(k)|², rozklad pedu (E = 1: k = 1)");
    return wholePacket ? TeachingScene::tr("|φ(k)|² calej paczki, sprzed pochlaniania: k w "
                                           "jednostkach 566 (E = 1: k = 1)")
                       : TeachingScene::tr("|φ(k)|², rozklad pedu: k w jednostkach 566 (E = 1: k = 1)");
}

std::vector<QRectF> TeachingTextBoxes(QSize size, const TeachingExtras& extras,
                                      const QString& widestCaption)
{
    // The panel changes both the type's size and the plot's height, so it has to be known before
    // anything is measured.
    const bool panel = extras.panel != nullptr;
    const QFont font = TextFont(size.height(), extras.largeType, panel);
    const QRectF area = TeachingPlotArea(size.width(), size.height(), panel, extras.largeType);
    // The boxes come in a fixed order: the heading's four, the length axis's title, then the
    // panel's title if there is a panel. They use the same layout functions as the titles
    // themselves, so a change there shows here too.
    std::vector<QRectF> boxes =
        LayOutHeading(size, area, font, widestCaption, LegendEntries(extras), extras.units,
                      extras.largeType)
            .Boxes();
    boxes.push_back(LayOutBottomTitle(size.width(), area, font, LengthAxisTitle(extras.units)).box);
    if (panel)
        boxes.push_back(LayOutBottomTitle(size.width(),
                                          MomentumPanelArea(size.width(), size.height(), extras.largeType),
                                          font, MomentumPanelTitle(extras.largeType, extras.panel->wholePacket))
                            .box);
    return boxes;
}

QString LengthAxisTitle(const UnitScale& units)
{
    return units.Physical() ? QStringLiteral("x (nm)") : TeachingScene::tr("x (dlugosc pudelka = 1)");
}
