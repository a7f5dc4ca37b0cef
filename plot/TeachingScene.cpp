// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingScene.h"

#include "Colors.h"
#include "CurvePoints.h"
#include "CurveRaster.h"
#include "DensityScale.h"
#include "PhaseFill.h"

#include "sim/Observables.h"
#include "sim/Simulation.h"
#include "sim/Units.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

// The context of the teaching view's texts for the translation.
struct TeachingScene
{
    Q_DECLARE_TR_FUNCTIONS(TeachingScene)
};

// Text a fortieth of the picture's height, at least 12 px.
int TextSize(int height)
{
    return std::max(12, height / 40);
}

// The text's font; the family is named, so that the window and tavon-batch set the same glyphs.
QFont TextFont(int height)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(TextSize(height));
    return font;
}

// 2 px at 1000 px wide, never thinner than the original plot's 1 px.
double LineWidth(int width)
{
    return std::max(1.0, 2.0 * width / 1000.0);
}

// An axis: a value range mapped onto a vertical pixel range, with round ticks.
struct Axis
{
    double low = 0.0;
    double high = 1.0;
    double top = 0.0;     // pixel of high
    double bottom = 0.0;  // pixel of low

    double Y(double value) const
    {
        const double y = bottom - (value - low) / (high - low) * (bottom - top);
        return std::clamp(y, top - 4.0 * (bottom - top), bottom + 4.0 * (bottom - top));
    }
    std::vector<double> Ticks() const
    {
        const double step = NiceCeiling((high - low) / 6.0);
        std::vector<double> ticks;
        for (double t = std::ceil(low / step) * step; t <= high + 1e-9 * step; t += step)
            ticks.push_back(std::fabs(t) < 1e-9 * step ? 0.0 : t);
        return ticks;
    }
};

// V and <E> in energy units, with zero always shown and a tenth to spare above.
Axis EnergyAxis(const CSimulation& simulation, double meanEnergy, const QRectF& area)
{
    // The extremes in scheme units, then divided: the division keeps the order, so the
    // extremes are the same, for two divisions instead of one per point.
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    const double* potential = simulation.Potential();
    for (int i = 0; i < simulation.Points(); ++i) {
        if (std::isfinite(potential[i])) {
            lowest = std::min(lowest, potential[i]);
            highest = std::max(highest, potential[i]);
        }
    }
    double low = std::min(0.0, meanEnergy);
    double high = std::max(0.0, meanEnergy);
    if (lowest <= highest) {
        low = std::min(low, lowest / kEnergyUnit);
        high = std::max(high, highest / kEnergyUnit);
    }
    if (!std::isfinite(low) || !std::isfinite(high) || high - low < 1e-12) {
        low = std::isfinite(low) ? low : 0.0;
        high = low + 1.0;
    }
    const double span = high - low;
    high += 0.1 * span;
    if (low < 0.0)
        low -= 0.1 * span;
    return {low, high, area.top(), area.bottom()};
}

QString Number(double value)
{
    return QString::number(value, 'g', 4);
}

void DrawPolyline(QPainter& painter, const std::vector<QPointF>& points, QRgb color, double width,
                  Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen{QColor::fromRgb(color), width, style, Qt::RoundCap, Qt::RoundJoin};
    painter.setPen(pen);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// A curve of the plot, kept to what shows, clipped to clip. Into an image it is rasterized by
// RasterizeCurve, many times faster than QPainter's stroke of a wide line; onto any other
// device (SVG, PDF) it is QPainter's polyline, as vectors.
void DrawCurve(QPainter& painter, const std::vector<QPointF>& curve, QRgb color, double width,
               const QRectF& clip)
{
    const std::vector<QPointF> kept = KeepWhatShows(curve, clip.width());
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (image != nullptr && painter.transform().isIdentity() &&
        RasterizeCurve(*image, kept, color, width, clip))
        return;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    DrawPolyline(painter, kept, color, width);
    painter.restore();
}

// Ticks and their labels under a horizontal axis at the area's bottom, at x(value).
template <typename ToX>
void DrawBottomTicks(QPainter& painter, const QRectF& area, const std::vector<double>& values,
                     ToX x)
{
    const QFontMetricsF metrics(painter.font());
    const double tick = metrics.height() / 3.0;
    for (const double value : values) {
        painter.drawLine(QPointF(x(value), area.bottom()), QPointF(x(value), area.bottom() + tick));
        const QString label = Number(value);
        painter.drawText(QPointF(x(value) - metrics.horizontalAdvance(label) / 2.0,
                                 area.bottom() + tick + metrics.ascent()),
                         label);
    }
}

// A title centred under the bottom axis's labels.
void DrawBottomTitle(QPainter& painter, const QRectF& area, const QString& title)
{
    const QFontMetricsF metrics(painter.font());
    painter.drawText(
        QPointF(area.center().x() - metrics.horizontalAdvance(title) / 2.0,
                area.bottom() + metrics.height() / 3.0 + metrics.height() + metrics.ascent()),
        title);
}

// Ticks and their labels left of a vertical axis at the area's left edge.
void DrawLeftTicks(QPainter& painter, const QRectF& area, const Axis& axis)
{
    const QFontMetricsF metrics(painter.font());
    const double tick = metrics.height() / 3.0;
    for (const double value : axis.Ticks()) {
        const double y = axis.Y(value);
        painter.drawLine(QPointF(area.left() - tick, y), QPointF(area.left(), y));
        const QString label = Number(value);
        painter.drawText(QPointF(area.left() - tick - metrics.horizontalAdvance(label) - 2.0,
                                 y + metrics.ascent() / 2.5),
                         label);
    }
}

void DrawAxes(QPainter& painter, const QRectF& area, const Axis& energy, const Axis& density,
              double line)
{
    const QFontMetricsF metrics(painter.font());
    const double tick = metrics.height() / 3.0;
    painter.setPen(QPen(QColor::fromRgb(kTeachingInkColor), std::max(1.0, line / 2.0)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomRight(), area.topRight());

    DrawBottomTicks(painter, area, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0},  // x in box units
                    [&](double x) { return area.left() + x * area.width(); });
    DrawBottomTitle(painter, area, TeachingScene::tr("x (dlugosc pudelka = 1)"));
    DrawLeftTicks(painter, area, energy);
    for (const double d : density.Ticks()) {
        const double y = density.Y(d);
        painter.drawLine(QPointF(area.right(), y), QPointF(area.right() + tick, y));
        painter.drawText(QPointF(area.right() + tick + 2.0, y + metrics.ascent() / 2.5), Number(d));
    }
}

// The momentum panel: |phi(k)|^2 against k in units of 566, with its two axes.
void DrawMomentumPanel(QPainter& painter, const QRectF& area, const MomentumPanel& panel,
                       double line)
{
    const Axis density{0.0, panel.densityTop, area.top(), area.bottom()};
    const auto X = [&](double k) {
        return area.left() + (k - panel.kLow) / (panel.kHigh - panel.kLow) * area.width();
    };
    painter.setPen(QPen(QColor::fromRgb(kTeachingInkColor), std::max(1.0, line / 2.0)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    DrawBottomTicks(painter, area, Axis{panel.kLow, panel.kHigh, 0.0, 1.0}.Ticks(), X);
    DrawBottomTitle(painter, area,
                    TeachingScene::tr("|φ(k)|², rozklad pedu: k w jednostkach 566 (E = 1: k = 1)"));
    DrawLeftTicks(painter, area, density);

    std::vector<QPointF> curve;
    curve.reserve(panel.samples->size());
    for (const MomentumSample& sample : *panel.samples) {
        if (sample.k >= panel.kLow && sample.k <= panel.kHigh)
            curve.emplace_back(X(sample.k), density.Y(sample.density));
    }
    DrawCurve(painter, curve, kTeachingMomentumColor, line,
              area.adjusted(-line, -line, line, line));
}

// One row above the area's right end: per curve a short line in its colour and style, and
// its name.
// Its sample is a row of hues instead of a line.
void DrawLegend(QPainter& painter, const QRectF& area, double line, double baseline,
                const TeachingExtras& extras)
{
    const QFontMetricsF metrics(painter.font());
    struct Entry
    {
        QString name;
        QRgb color;
        Qt::PenStyle style;
        bool hues = false;
    };
    std::vector<Entry> entries = {
        {QStringLiteral("|ψ|²"), kTeachingDensityColor, Qt::SolidLine},
        {QStringLiteral("V"), kTeachingPotentialColor, Qt::SolidLine},
        {QStringLiteral("<E>"), kTeachingEnergyColor, Qt::DashLine},
    };
    if (extras.realAndImaginary) {
        entries.push_back({QStringLiteral("Re ψ"), kTeachingRealColor, Qt::SolidLine});
        entries.push_back({QStringLiteral("Im ψ"), kTeachingImaginaryColor, Qt::SolidLine});
    }
    if (extras.phaseColours)
        entries.push_back({QStringLiteral("arg ψ"), 0, Qt::SolidLine, true});
    if (extras.levels != nullptr)
        entries.push_back({QStringLiteral("Eₙ"), kTeachingLevelColor, Qt::SolidLine});
    const double sample = 2.0 * metrics.height();
    const double gap = metrics.height();
    double width = 0.0;
    for (const Entry& entry : entries)
        width += sample + gap / 3.0 + metrics.horizontalAdvance(entry.name) + gap;
    double x = area.right() - width + gap;
    const double y = baseline - metrics.ascent() / 3.0;
    for (const Entry& entry : entries) {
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
}

// The levels as short lines from the energy axis into the plot, solid where the potential
// binds them and dashed where only the box does, each numbered where there is room. Lines
// closer than a few pixels would merge into a band, so each is drawn only at that distance
// from those drawn before it: the lowest levels and those nearest <E> come first.
void DrawLevels(QPainter& painter, const QRectF& area, const Axis& energy,
                const std::vector<LevelMark>& levels, double meanEnergy, double line)
{
    std::vector<std::size_t> byDistance(levels.size());
    std::iota(byDistance.begin(), byDistance.end(), std::size_t{0});
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(levels[a].energy - meanEnergy) < std::fabs(levels[b].energy - meanEnergy);
    });
    std::vector<std::size_t> priority(levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
        priority[k] = k;  // its rank among the lowest
    for (std::size_t rank = 0; rank < byDistance.size(); ++rank)
        priority[byDistance[rank]] = std::min(priority[byDistance[rank]], rank);
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return priority[a] < priority[b]; });

    const QFontMetricsF metrics(painter.font());
    const double gap = std::max(4.0, 3.0 * line);
    const double length = 0.05 * area.width();
    std::vector<double> drawn;
    std::vector<double> numbered;
    const auto near = [](const std::vector<double>& rows, double y, double distance) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](double row) { return std::fabs(row - y) < distance; });
    };
    for (const std::size_t k : order) {
        const double y = energy.Y(levels[k].energy);
        if (y < area.top() || y > area.bottom() || near(drawn, y, gap))
            continue;
        drawn.push_back(y);
        DrawPolyline(painter, {QPointF(area.left(), y), QPointF(area.left() + length, y)},
                     kTeachingLevelColor, line, levels[k].bound ? Qt::SolidLine : Qt::DashLine);
        if (near(numbered, y, 0.9 * metrics.height()))
            continue;
        numbered.push_back(y);
        painter.setPen(QColor::fromRgb(kTeachingLevelColor));
        painter.drawText(
            QPointF(area.left() + length + 0.3 * metrics.height(),
                    std::clamp(y + metrics.ascent() / 2.5, area.top() + metrics.ascent(),
                               area.bottom() - metrics.descent())),
            QString::number(levels[k].n));
    }
}

// The caption: one line above the area's left end.
void DrawCaption(QPainter& painter, const QRectF& area, const QString& text, double baseline)
{
    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    painter.drawText(QPointF(area.left(), baseline), text);
}

// Re psi and Im psi about the area's middle: +-sqrt(densityTop) at its top and bottom, so
// that they never leave it. A dotted line marks their zero.
void DrawRealAndImaginary(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                          double densityTop, double line)
{
    const double middle = area.center().y();
    const double half = area.height() / 2.0;
    const double amplitudeTop = std::sqrt(densityTop);
    const auto Y = [&](double value) {
        return std::clamp(middle - value / amplitudeTop * half, area.top(), area.bottom());
    };
    painter.setPen(
        QPen(QColor::fromRgb(kTeachingInkColor), std::max(1.0, line / 2.0), Qt::DotLine));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));

    const Amplitude* psi = simulation.Psi();
    const double thin = std::max(1.0, line / 2.0);
    const QRectF clip = area.adjusted(-line, -line, line, line);
    DrawCurve(painter,
              GridCurve(
                  simulation, area, [&](int i) { return psi[i].re; }, Y),
              kTeachingRealColor, thin, clip);
    DrawCurve(painter,
              GridCurve(
                  simulation, area, [&](int i) { return psi[i].im; }, Y),
              kTeachingImaginaryColor, thin, clip);
}

// The axes' names above their ends.
void DrawAxisTitles(QPainter& painter, const QRectF& area, double baseline)
{
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QColor::fromRgb(kTeachingInkColor));
    const QString energy = TeachingScene::tr("V, <E> (energia)");
    painter.drawText(
        QPointF(std::max(2.0, area.left() - metrics.horizontalAdvance(energy) / 2.0), baseline),
        energy);
    const QString density = QStringLiteral("|ψ|²");
    painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(density) / 2.0, baseline),
                     density);
}

}  // namespace

namespace {

// The picture's lower part that the momentum panel takes, its labels included.
double PanelBlock(int height)
{
    return 0.3 * height;
}

}  // namespace

QRectF TeachingPlotArea(int width, int height, bool withPanel)
{
    const double text = TextSize(height);
    const double left = 5.0 * text;
    const double right = 4.5 * text;
    const double top = 3.2 * text;  // the caption and the legend, then the axes' names
    const double bottom = 3.2 * text + (withPanel ? PanelBlock(height) : 0.0);
    return {left, top, std::max(1.0, width - left - right), std::max(1.0, height - top - bottom)};
}

QRectF MomentumPanelArea(int width, int height)
{
    const double text = TextSize(height);
    const QRectF plot = TeachingPlotArea(width, height, true);
    const double top = height - PanelBlock(height) + 0.8 * text;
    return {plot.left(), top, plot.width(), std::max(1.0, height - 3.0 * text - top)};
}

double LargestDensity(const CSimulation& simulation)
{
    // Four running maxima side by side: the largest does not depend on the order.
    constexpr int kLanes = 4;
    double largest[kLanes] = {};
    const Amplitude* psi = simulation.Psi();
    const int points = simulation.Points();
    for (int i = 0; i < points; i += kLanes) {
        for (int lane = 0; lane < kLanes && i + lane < points; ++lane) {
            const Amplitude& a = psi[i + lane];
            const double density = a.re * a.re + a.im * a.im;
            if (density > largest[lane] && density <= std::numeric_limits<double>::max())
                largest[lane] = density;
        }
    }
    return *std::max_element(largest, largest + kLanes);
}

QString TeachingCaption(const Observables& o, std::optional<double> theoryTransmission)
{
    QString text = TeachingScene::tr("t = %1   krok %2").arg(Number(o.time)).arg(o.step);
    if (o.scattering)
        text += QStringLiteral("   ") + TeachingScene::tr("T = %1 %   R = %2 %")
                                            .arg(QString::number(100.0 * o.transmitted, 'f', 1),
                                                 QString::number(100.0 * o.reflected, 'f', 1));
    if (o.scattering && theoryTransmission)
        text +=
            QStringLiteral("   ") + TeachingScene::tr("T (teoria) = %1 %")
                                        .arg(QString::number(100.0 * *theoryTransmission, 'f', 1));
    return text;
}

void DrawTeachingScene(QPainter& painter, QSize size, const CSimulation& simulation,
                       double densityTop, const TeachingExtras& extras)
{
    const MomentumPanel* panel = extras.panel;
    const QRectF area = TeachingPlotArea(size.width(), size.height(), panel != nullptr);
    const Observables observables = ComputeObservables(simulation);
    const double line = LineWidth(size.width());

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(kPlotBackgroundColor));
    painter.setFont(TextFont(size.height()));

    const CAbsorbingLayers& layers = simulation.AbsorbingLayers();
    if (!layers.Empty()) {
        const double band = layers.Width() * area.width();
        painter.fillRect(QRectF(area.left(), area.top(), band, area.height()),
                         QColor::fromRgb(kTeachingBandColor));
        painter.fillRect(QRectF(area.right() - band, area.top(), band, area.height()),
                         QColor::fromRgb(kTeachingBandColor));
    }

    const Axis energy = EnergyAxis(simulation, observables.energy, area);
    const Axis density{0.0, densityTop, area.top(), area.bottom()};
    DrawAxes(painter, area, energy, density, line);

    const QRectF clip = area.adjusted(-line, -line, line, line);
    painter.save();
    painter.setClipRect(clip);
    const double* potential = simulation.Potential();
    const Amplitude* psi = simulation.Psi();
    // Scanned in scheme units, and only the kept points divided (the order is the same).
    DrawCurve(painter,
              GridCurve(
                  simulation, area, [&](int i) { return potential[i]; },
                  [&](double v) { return energy.Y(v / kEnergyUnit); }),
              kTeachingPotentialColor, line, clip);
    if (std::isfinite(observables.energy)) {
        const double y = energy.Y(observables.energy);
        DrawPolyline(painter, {QPointF(area.left(), y), QPointF(area.right(), y)},
                     kTeachingEnergyColor, line, Qt::DashLine);
    }
    if (extras.levels != nullptr)
        DrawLevels(painter, area, energy, *extras.levels, observables.energy, line);
    if (extras.phaseColours)
        FillByPhase(painter, area, simulation, densityTop);
    if (extras.realAndImaginary)
        DrawRealAndImaginary(painter, area, simulation, densityTop, line);
    DrawCurve(painter,
              GridCurve(
                  simulation, area,
                  [&](int i) { return psi[i].re * psi[i].re + psi[i].im * psi[i].im; },
                  [&](double d) { return density.Y(d); }),
              kTeachingDensityColor, line, clip);
    painter.restore();

    const QFontMetricsF metrics(painter.font());
    const double firstRow = metrics.height() * 0.3 + metrics.ascent();
    DrawCaption(painter, area, TeachingCaption(observables, extras.theoryTransmission), firstRow);
    DrawLegend(painter, area, line, firstRow, extras);
    DrawAxisTitles(painter, area, firstRow + 1.2 * metrics.height());
    if (panel != nullptr && panel->samples != nullptr)
        DrawMomentumPanel(painter, MomentumPanelArea(size.width(), size.height()), *panel, line);
}

void DrawTeachingScene(QImage& image, const CSimulation& simulation, double densityTop,
                       const TeachingExtras& extras)
{
    image.bits();  // detached before painting, as the curves are written into its pixels
    QPainter painter(&image);
    DrawTeachingScene(painter, image.size(), simulation, densityTop, extras);
}
