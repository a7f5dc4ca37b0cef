// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultPlot.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace {

// Collects named curves and draws them as one chart, returned as the bytes of a PNG, SVG or PDF.
// Render builds a new scene on each call and changes no member, so one plot can be rendered in
// several formats. It adds the series while gathering their extent, sets the axis ranges from
// that, and then paints the scene into a memory buffer. The size is shared by the chart's
// geometry, the painted area and the output, which keeps them at one to one.
constexpr int kWidth = 1200;
constexpr int kHeight = 800;

// Colours that stay apart on a projector and for the colour-blind: blue, orange, green,
// purple, red, grey.
const QColor kColours[] = {QColor(0, 90, 181),  QColor(230, 120, 0), QColor(0, 140, 70),
                           QColor(130, 50, 150), QColor(200, 30, 40),  QColor(90, 90, 90)};

}  // namespace

CResultPlot::CResultPlot(QString xLabel, QString yLabel)
    : m_xLabel(std::move(xLabel)),
      m_yLabel(std::move(yLabel))
{
}

void CResultPlot::AddCurve(const QString& name, std::vector<QPointF> points, Style style)
{
    // The order of the calls decides the colours and the order in which curves are drawn.
    m_curves.push_back({name, std::move(points), style});
}

QByteArray CResultPlot::Render(Format format) const
{
    QGraphicsScene scene;  // owns the chart, which owns its series and axes
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont font = chart->font();
    // Sized in pixels, not points, so the text keeps its proportion to the 1200 x 800 scene
    // whatever the resolution of the output device.
    font.setPixelSize(22);
    chart->legend()->setFont(font);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelsFont(font);
        QFont title = font;
        title.setBold(true);
        axis->setTitleFont(title);
        axis->setTickCount(6);
    }
    x->setTitleText(m_xLabel);
    y->setTitleText(m_yLabel);
    // The axes must belong to the chart before a series can attach to them, and so must the
    // series; hence addAxis, addSeries, attachAxis in this order.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // These ranges stay in force when no curve has a point. Otherwise the first point replaces
    // them, so that curves between 5 and 9 do not get an axis stretched down to 0 in x.
    double left = 0.0, right = 1.0, bottom = 0.0, top = 1.0;
    bool first = true;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        const Curve& curve = m_curves[c];
        // Six colours, then round again: the seventh curve (c = 6) is blue like the first.
        const QColor colour = kColours[c % std::size(kColours)];
        auto* line = new QLineSeries;
        line->setName(curve.name);
        line->setPen(QPen(colour, 3.0, curve.style == Style::Theory ? Qt::DashLine : Qt::SolidLine));
        for (const QPointF& p : curve.points) {
            line->append(p);
            left = first ? p.x() : std::min(left, p.x());
            right = first ? p.x() : std::max(right, p.x());
            bottom = first ? p.y() : std::min(bottom, p.y());
            top = first ? p.y() : std::max(top, p.y());
            first = false;
        }
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        if (curve.style == Style::Measured) {
            // A line series and a scatter series together make a measured curve. The line carries
            // the name.
            auto* dots = new QScatterSeries;
            dots->setColor(colour);
            dots->setBorderColor(colour);
            dots->setMarkerSize(12.0);
            for (const QPointF& p : curve.points)
                dots->append(p);
            chart->addSeries(dots);
            dots->attachAxis(x);
            dots->attachAxis(y);
            chart->legend()->markers(dots).first()->setVisible(false);  // one entry a curve
        }
    }
    // Round ticks; probabilities from 0 to 1 in fifths.
    x->setRange(left, right > left ? right : left + 1.0);
    x->applyNiceNumbers();
    // The slack keeps a rounding error such as 1.0000000001 on the fixed 0 to 1 axis; six ticks
    // over it give steps of 0.2.
    if (bottom >= 0.0 && top <= 1.0 + 1e-9) {
        y->setRange(0.0, 1.0);
    } else {
        // Zero stays on the axis: values from 2 to 5 get 0 to 5, then rounded outwards. When no
        // value is above zero, the top becomes 1, so the range cannot collapse.
        y->setRange(std::min(0.0, bottom), top > 0.0 ? top : 1.0);
        y->applyNiceNumbers();
    }

    chart->setGeometry(0, 0, kWidth, kHeight);
    const QRectF area(0, 0, kWidth, kHeight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case Format::Png: {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // A null image means its memory could not be had; the empty result tells the caller so.
        if (image.isNull())
            return {};
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, area, area);
        }
        image.save(&buffer, "PNG");
        break;
    }
    case Format::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(kWidth, kHeight));
        svg.setViewBox(area);
        QPainter painter(&svg);
        scene.render(&painter, area, area);
        // The generator writes its document to the buffer when painting ends, so the bytes are
        // complete only from here on.
        painter.end();
        break;
    }
    case Format::Pdf: {
        QPdfWriter pdf(&buffer);
        // A page of 1200 x 800 points, no margins and 72 dots per inch make one scene unit one
        // point; a change to one of the three would shift or scale the drawing.
        pdf.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(72);
        QPainter painter(&pdf);
        scene.render(&painter, area, area);
        painter.end();
        break;
    }
    }
    return bytes;
}
