// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TeachingScene.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>

#include <cstddef>
#include <vector>

// The text above the teaching view's plot, laid out so that no box covers another at any
// size: the caption at the left of the first row; the legend right of it where it fits beside
// the caption's widest form, otherwise in the second row between the axes' names, in a
// smaller type if it must be; the axes' names at the ends of the second row.

// One entry of the legend: a short line in the curve's colour and style and its name, or for
// the phase a row of hues.
struct LegendEntry
{
    QString name;
    QRgb color;
    Qt::PenStyle style;
    bool hues = false;
};
// The legend of the curves the extras show, in the order they are drawn.
std::vector<LegendEntry> LegendEntries(const TeachingExtras& extras);

struct TeachingHeading
{
    QFont captionFont;
    QRectF caption;  // the text's box
    double captionBaseline = 0.0;
    QFont legendFont;
    QRectF legend;
    double legendBaseline = 0.0;
    // A legend too long for one line is drawn in two: the entries from this one on in the
    // second, at its baseline; 0: one line.
    std::size_t legendSplit = 0;
    double legendSecondBaseline = 0.0;
    QString energyTitleText;  // in the units' scale
    QRectF energyTitle;
    QRectF densityTitle;
    double titleBaseline = 0.0;

    std::vector<QRectF> Boxes() const { return {caption, legend, energyTitle, densityTitle}; }
};

// For a picture of that size and plot area, in the picture's font; the caption as wide as
// widestCaption, the longest it gets in this set-up.
TeachingHeading LayOutHeading(QSize size, const QRectF& area, const QFont& font,
                              const QString& widestCaption, const std::vector<LegendEntry>& entries,
                              const UnitScale& units = {}, bool largeType = false);

void DrawHeading(QPainter& painter, const TeachingHeading& heading, const QString& caption,
                 const std::vector<LegendEntry>& entries, double line);

// The axis names' texts.
// Large type names the energy axis without the word "energia" (the legend names <E>).
QString EnergyAxisTitle(const UnitScale& units = {}, bool largeType = false);
QString DensityAxisTitle();
