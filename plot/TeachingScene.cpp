// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingScene.h"

#include "Colors.h"
#include "CurvePoints.h"
#include "CurveRaster.h"
#include "DensityScale.h"
#include "WellLevels.h"
#include "LevelMarks.h"
#include "PhaseFill.h"
#include "PercentText.h"
#include "TeachingAxis.h"
#include "TeachingHeading.h"
#include "TeachingStyle.h"

#include "schemes/ProgramSchemes.h"
#include "sim/InputLimits.h"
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
        const QString label = TickText(value);
        painter.drawText(QPointF(x(value) - metrics.horizontalAdvance(label) / 2.0,
                                 area.bottom() + tick + metrics.ascent()),
                         label);
    }
}

// A title centred under the bottom axis's labels.
void DrawBottomTitle(QPainter& painter, const QRectF& area, const QString& title)
{
    const BottomTitle laid = LayOutBottomTitle(painter.device()->width(), area, painter.font(), title);
    painter.save();
    painter.setFont(laid.font);
    painter.drawText(laid.baseline, laid.text);
    painter.restore();
}

// A tick of a scaled axis: whole numbers up to a million in full (an electron's keV at 1 nm
// read as 15000 eV, not 1.5e+04), the rest as any tick.
QString ScaledTickText(double value)
{
    if (std::fabs(value) >= 1e4 && std::fabs(value) < 1e6 && value == std::round(value))
        return QString::number(value, 'f', 0);
    return TickText(value);
}

// Whether a label at y keeps clear of the last one drawn (spaced: large type, where the ticks'
// step may be shorter than a line of text); records y when it does.
bool KeepsClear(bool spaced, double y, double& lastLabel, double lineHeight)
{
    if (spaced && std::fabs(y - lastLabel) < lineHeight)
        return false;
    lastLabel = y;
    return true;
}

// Ticks and their labels left of a vertical axis at the area's left edge, the values shown
// times factor (the axis's own values times factor are as round as its ticks).
void DrawLeftTicks(QPainter& painter, const QRectF& area, const Axis& axis, double factor = 1.0,
                   bool spaced = false)
{
    const QFontMetricsF metrics(painter.font());
    const double tick = metrics.height() / 3.0;
    Axis shown = axis;
    shown.low *= factor;
    shown.high *= factor;
    double lastLabel = -HUGE_VAL;
    for (const double value : shown.Ticks()) {
        const double y = shown.Y(value);
        painter.drawLine(QPointF(area.left() - tick, y), QPointF(area.left(), y));
        if (!KeepsClear(spaced, y, lastLabel, metrics.height()))
            continue;
        const QString label = factor != 1.0 ? ScaledTickText(value) : TickText(value);
        painter.drawText(QPointF(area.left() - tick - metrics.horizontalAdvance(label) - 2.0,
                                 y + metrics.ascent() / 2.5),
                         label);
    }
}

// The x axis: in box units 0 to 1 by fifths; in nanometres the box's length's round ticks.
void DrawLengthAxis(QPainter& painter, const QRectF& area, const UnitScale& units)
{
    if (!units.Physical()) {
        DrawBottomTicks(painter, area, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0},
                        [&](double x) { return area.left() + x * area.width(); });
        DrawBottomTitle(painter, area, LengthAxisTitle(units));
        return;
    }
    const double length = units.LengthFactor();
    DrawBottomTicks(painter, area, Axis{0.0, length, 0.0, 1.0}.Ticks(),
                    [&](double x) { return area.left() + x / length * area.width(); });
    DrawBottomTitle(painter, area, LengthAxisTitle(units));
}

void DrawAxes(QPainter& painter, const QRectF& area, const Axis& energy, const Axis& density,
              double line, const UnitScale& units, bool spaced)
{
    const QFontMetricsF metrics(painter.font());
    const double tick = metrics.height() / 3.0;
    painter.setPen(QPen(QColor::fromRgb(kTeachingInkColor), std::max(1.0, line / 2.0)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomRight(), area.topRight());

    DrawLengthAxis(painter, area, units);
    DrawLeftTicks(painter, area, energy, units.EnergyFactor(), spaced);
    double lastLabel = -HUGE_VAL;
    for (const double d : density.Ticks()) {
        const double y = density.Y(d);
        painter.drawLine(QPointF(area.right(), y), QPointF(area.right() + tick, y));
        if (!KeepsClear(spaced, y, lastLabel, metrics.height()))
            continue;
        painter.drawText(QPointF(area.right() + tick + 2.0, y + metrics.ascent() / 2.5), TickText(d));
    }
}

// The momentum panel: |phi(k)|^2 against k in units of 566, with its two axes.
void DrawMomentumPanel(QPainter& painter, const QRectF& area, const MomentumPanel& panel,
                       double line, bool spaced)
{
    const Axis density{0.0, panel.densityTop, area.top(), area.bottom()};
    const auto X = [&](double k) {
        return area.left() + (k - panel.kLow) / (panel.kHigh - panel.kLow) * area.width();
    };
    painter.setPen(QPen(QColor::fromRgb(kTeachingInkColor), std::max(1.0, line / 2.0)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    DrawBottomTicks(painter, area, Axis{panel.kLow, panel.kHigh, 0.0, 1.0}.Ticks(), X);
    DrawBottomTitle(painter, area, MomentumPanelTitle(spaced, panel.wholePacket));
    DrawLeftTicks(painter, area, density, 1.0, spaced);

    std::vector<QPointF> curve;
    curve.reserve(panel.samples->size());
    for (const MomentumSample& sample : *panel.samples) {
        if (sample.k >= panel.kLow && sample.k <= panel.kHigh)
            curve.emplace_back(X(sample.k), density.Y(sample.density));
    }
    DrawCurve(painter, curve, kTeachingMomentumColor, line,
              area.adjusted(-line, -line, line, line));
}

// The lowest and highest row a grid curve reaches over the columns [left, right] of the area,
// widened by the line it is drawn with.
template <typename RowOf>
std::pair<double, double> CurveRows(const CSimulation& simulation, const QRectF& area, double left,
                                    double right, double line, RowOf row)
{
    const int points = simulation.Points();
    const auto pointAt = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - area.left()) / area.width() * points)), 0,
                          points - 1);
    };
    double top = HUGE_VAL;
    double bottom = -HUGE_VAL;
    for (int i = pointAt(left); i <= std::min(points - 1, pointAt(right) + 1); ++i) {
        const double y = row(i);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {top - line, bottom + line};
}

// Re psi and Im psi about the area's middle: +-sqrt(densityTop) at its top and bottom, so
// that they never leave it. A light grey line, named "Re, Im = 0" at its left end, marks their
// zero, unlike any energy line.
void DrawRealAndImaginary(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                          double densityTop, double line)
{
    const double middle = area.center().y();
    const double half = area.height() / 2.0;
    const double amplitudeTop = std::sqrt(densityTop);
    const auto Y = [&](double value) {
        return std::clamp(middle - value / amplitudeTop * half, area.top(), area.bottom());
    };
    painter.setPen(QPen(QColor::fromRgb(kTeachingZeroColor), std::max(1.0, line / 2.0)));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(area.left() + 0.3 * metrics.height(), middle - metrics.descent() - line),
                     QStringLiteral("Re, Im = 0"));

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

// <E> +- Delta E of a start made of levels, from their shares and energies: a bracket along the
// energy axis, in <E>'s colour. Drawn only when the levels shown hold the whole start.
void DrawEnergySpread(QPainter& painter, const QRectF& area, const Axis& energy,
                      const std::vector<LevelMark>& levels, const std::vector<double>& shares,
                      double line)
{
    double held = 0.0;
    double mean = 0.0;
    double square = 0.0;
    for (const LevelMark& level : levels) {
        const std::size_t n = static_cast<std::size_t>(level.n);
        if (n >= shares.size())
            continue;
        held += shares[n];
        mean += shares[n] * level.energy;
        square += shares[n] * level.energy * level.energy;
    }
    if (!(held > 1.0 - 1e-12))
        return;
    const double spread = std::sqrt(std::max(0.0, square - mean * mean));
    const double x = area.left() + 3.0 * line;
    const double top = energy.Y(mean + spread);
    const double bottom = energy.Y(mean - spread);
    const double cap = 2.0 * line;
    DrawPolyline(painter,
                 {QPointF(x + cap, top), QPointF(x, top), QPointF(x, bottom), QPointF(x + cap, bottom)},
                 kTeachingEnergyColor, line);
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QColor::fromRgb(kTeachingEnergyColor));
    painter.drawText(QPointF(x + cap + line, (top + bottom) / 2.0 + metrics.ascent() / 2.5),
                     QStringLiteral("ΔE"));
}

}  // namespace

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

void DrawTeachingScene(QPainter& painter, QSize size, const CSimulation& simulation,
                       double densityTop, const TeachingExtras& extras)
{
    const MomentumPanel* panel = extras.panel;
    const QRectF area =
        TeachingPlotArea(size.width(), size.height(), panel != nullptr, extras.largeType);
    const Observables observables =
        extras.observables != nullptr ? *extras.observables : ComputeObservables(simulation);
    const double line = LineWidth(size.width());

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(kPlotBackgroundColor));
    painter.setFont(TextFont(size.height(), extras.largeType, panel != nullptr));

    const CAbsorbingLayers& layers = simulation.AbsorbingLayers();
    if (!layers.Empty()) {
        const double band = layers.Width() * area.width();
        painter.fillRect(QRectF(area.left(), area.top(), band, area.height()),
                         QColor::fromRgb(kTeachingBandColor));
        painter.fillRect(QRectF(area.right() - band, area.top(), band, area.height()),
                         QColor::fromRgb(kTeachingBandColor));
    }

    const double meanEnergy = extras.meanEnergy.value_or(observables.energy);
    const QFontMetricsF textMetrics(painter.font());
    const Axis energy =
        extras.wellLevels != nullptr && !extras.wellLevels->empty()
            ? WellLevelsAxis(extras.potentialBottom ? *extras.potentialBottom
                                                    : PotentialBottom(simulation),
                             *extras.wellLevels, area)
        : extras.levels != nullptr
            ? AxisForLevels(EnergyAxis(simulation, meanEnergy, area), *extras.levels,
                            textMetrics.height())
            : EnergyAxis(simulation, meanEnergy, area);
    Axis density{0.0, densityTop, area.top(), area.bottom()};
    if (extras.logDensity)
        density.decades = kLogDensityDecades;
    DrawAxes(painter, area, energy, density, line, extras.units, extras.largeType);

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
    if (std::isfinite(meanEnergy)) {
        const double y = energy.Y(meanEnergy);
        DrawPolyline(painter, {QPointF(area.left(), y), QPointF(area.right(), y)},
                     kTeachingEnergyColor, line, Qt::DashLine);
    }
    if (extras.levels != nullptr) {
        LevelObstacles obstacles;
        if (std::isfinite(meanEnergy))
            obstacles.rows.push_back(energy.Y(meanEnergy));
        obstacles.curveRows = [&](double left, double right) {
            return CurveRows(simulation, area, left, right, line,
                             [&](int i) { return energy.Y(potential[i] / kEnergyUnit); });
        };
        DrawLevels(painter, area, energy, *extras.levels, meanEnergy, line, obstacles);
    }
    if (extras.wellLevels != nullptr) {
        DrawWellLevels(painter, area, energy, simulation, *extras.wellLevels, line,
                       extras.levelShares);
        if (extras.levelShares != nullptr)
            DrawEnergySpread(painter, area, energy, *extras.wellLevels, *extras.levelShares, line);
    }
    if (extras.phaseColours && extras.logDensity)
        FillByPhase(painter, area, simulation, [&](double d) { return density.Y(d); });
    else if (extras.phaseColours)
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

    const std::vector<LegendEntry> legend = LegendEntries(extras);
    const QString scheme = QString::fromStdString(SchemeCaption(simulation.Propagator()));
    const TeachingHeading heading =
        LayOutHeading(size, area, painter.font(),
                      WidestCaption(observables, extras.theoryTransmission, scheme, extras.units,
                                    extras.largeType, extras.spectralTheory),
                      legend, extras.units, extras.largeType);
    DrawHeading(painter, heading,
                TeachingCaption(observables, extras.theoryTransmission, simulation.HasDiverged(),
                                scheme, extras.units, extras.largeType, extras.reachedScatterer,
                                extras.spectralTheory),
                legend, line);
    if (panel != nullptr && panel->samples != nullptr)
        DrawMomentumPanel(painter,
                          MomentumPanelArea(size.width(), size.height(), extras.largeType), *panel,
                          line, extras.largeType);
}

void DrawTeachingScene(QImage& image, const CSimulation& simulation, double densityTop,
                       const TeachingExtras& extras)
{
    image.bits();  // detached before painting, as the curves are written into its pixels
    QPainter painter(&image);
    DrawTeachingScene(painter, image.size(), simulation, densityTop, extras);
}
