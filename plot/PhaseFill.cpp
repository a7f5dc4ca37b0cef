// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhaseFill.h"

#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Paints the area under the density as one-pixel-wide bars, each coloured by the phase of a grid
// point. The linear overload only supplies a density-to-row mapping; the general one walks columns
// and grid points together from left to right, picks a density and a phase for each column and
// clamps the bar to the area.
double Density(const Amplitude& psi)
{
    return psi.re * psi.re + psi.im * psi.im;
}

}  // namespace

QColor PhaseColour(double re, double im)
{
    double turn = std::atan2(im, re) / (2.0 * std::numbers::pi);
    // atan2 gives -half to half a turn, while a hue runs from 0 to 1: -0.25 becomes 0.75.
    if (turn < 0.0)
        turn += 1.0;
    return QColor::fromHsvF(static_cast<float>(std::min(turn, 1.0 - 1e-9)), 0.8f, 0.95f);
}

void FillByPhase(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                 double densityTop)
{
    FillByPhase(painter, area, simulation, [&](double density) {
        return area.bottom() - density / densityTop * area.height();
    });
}

void FillByPhase(QPainter& painter, const QRectF& area, const CSimulation& simulation,
                 const std::function<double(double density)>& row)
{
    const int points = simulation.Points();
    const Amplitude* psi = simulation.Psi();
    const double pixelsPerPoint = simulation.Dx() * area.width();
    const auto Y = [&](double density) { return std::clamp(row(density), area.top(), area.bottom()); };
    // Columns are whole pixels, so that neighbours neither overlap nor leave a seam.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int firstColumn = static_cast<int>(std::floor(area.left()));
    const int lastColumn = static_cast<int>(std::ceil(area.right())) - 1;
    int i = 0;  // the first point not left of the present column
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // The column's right edge measured in grid points: with left 0 and half a pixel per point,
        // column 3 ends at 8 and takes points 6 and 7.
        const double end = (column + 1 - area.left()) / pixelsPerPoint;  // in points
        int peak = -1;
        // i carries on from the previous column, so each point is visited once. Points that are
        // not finite are passed over and cannot become the peak.
        for (; i < points && i < end; ++i) {
            if (std::isfinite(Density(psi[i])) &&
                (peak < 0 || Density(psi[i]) > Density(psi[peak])))
                peak = i;
        }
        double density = 0.0;
        int phaseFrom = peak;
        if (peak >= 0) {
            density = Density(psi[peak]);
        } else if (i > 0 && i < points) {
            // At 4 pixels per point and left 0, column 5 has its middle at 1.375 and i is 2, so t
            // is 0.375: the density is 0.625 of point 1 plus 0.375 of point 2, and the phase is
            // point 1's.
            const double middle = (column + 0.5 - area.left()) / pixelsPerPoint;
            const double t = middle - (i - 1);
            density = (1.0 - t) * Density(psi[i - 1]) + t * Density(psi[i]);
            phaseFrom = t < 0.5 ? i - 1 : i;
        }
        if (phaseFrom < 0 || !std::isfinite(density) || density <= 0.0)
            continue;
        const double top = Y(density);
        painter.fillRect(QRectF(column, top, 1.0, area.bottom() - top),
                         PhaseColour(psi[phaseFrom].re, psi[phaseFrom].im));
    }
    painter.restore();
}
