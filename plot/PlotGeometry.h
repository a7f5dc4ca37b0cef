// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Amplitude.h"
#include "sim/Units.h"

// Where the plot puts its points: the zero line lies at half the height and one unit (of
// |psi|^2, or of the potential in energy units) spans a quarter of the height.
struct PlotGeometry
{
    int width = 0;
    int height = 0;
    double axisY = 0.0;   // y pixel of the zero line: height / 2.0
    double scaleY = 0.0;  // pixels per unit: height / 4.0

    static PlotGeometry ForClientSize(int width, int height);

    // Pixels between two neighbouring grid points: width / (points - 1).
    double PointStep(int points) const;
    int PointX(int index, double step) const;
    // The potential in scheme units (energy units times 320356).
    int PotentialY(double potential) const;
    int DensityY(const Amplitude& psi) const;
};

// The largest picture drawn, in each direction: 10000 x 10000 pixels hold 400 MB. A larger
// client area shows the part of the plot that fits.
inline constexpr int kMaxPictureSide = 10000;

// Coordinates are clamped to this magnitude before they are converted to int, so that
// infinite, NaN and huge values (a diverged run, an extreme potential file) stay defined.
inline constexpr int kPixelLimit = 1 << 29;

// Truncation toward zero after clamping to +-kPixelLimit; NaN counts as -kPixelLimit (the
// top, where infinite densities also go).
inline int TruncateToPixel(double value)
{
    constexpr double limit = kPixelLimit;
    // Written without branches on the common path: NaN fails both comparisons.
    const double clamped = value < limit ? (value > -limit ? value : -limit) : limit;
    return value == value ? static_cast<int>(clamped) : -kPixelLimit;
}

inline double PlotGeometry::PointStep(int points) const
{
    return static_cast<double>(width) / static_cast<double>(points - 1);
}

inline int PlotGeometry::PointX(int index, double step) const
{
    return TruncateToPixel(static_cast<double>(index) * step);
}

inline int PlotGeometry::PotentialY(double potential) const
{
    return TruncateToPixel(axisY - (scaleY * potential) / kEnergyUnit);
}

inline int PlotGeometry::DensityY(const Amplitude& psi) const
{
    return TruncateToPixel(axisY - ((psi.re * psi.re) + (psi.im * psi.im)) * scaleY);
}
