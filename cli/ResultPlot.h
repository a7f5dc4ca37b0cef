// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/PictureFile.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// A plot of a sweep's or a series' results for a report or the slides: curves against one
// quantity, with axes, ticks, labels in the user's language and a legend, drawn with Qt Charts.
class CResultPlot
{
public:
    using Format = PictureFormat;

    CResultPlot(QString xLabel, QString yLabel);

    // How a curve is drawn: measured points joined by a line, a line, or a dashed line for
    // the theory.
    enum class Style { Measured, Line, Theory };

    void AddCurve(const QString& name, std::vector<QPointF> points, Style style);

    // The plot in the format, 1200 x 800 pixels (points for PDF); empty when it could not be
    // made. Needs a QApplication (Qt Charts draws with widgets' scene graph).
    QByteArray Render(Format format) const;

private:
    struct Curve
    {
        QString name;
        std::vector<QPointF> points;
        Style style;
    };

    QString m_xLabel;
    QString m_yLabel;
    std::vector<Curve> m_curves;
};
