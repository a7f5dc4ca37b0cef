/*
 * Turns grid indices, potentials and densities into pixels: zero lies at half the height, a
 * density of 1 rises a quarter of it, and the results pass through TruncateToPixel.
 */
#include "PlotGeometry.h"

#include "sim/Units.h"

#include <cmath>

PlotGeometry PlotGeometry::ForClientSize(int width, int height)
{
    PlotGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    geometry.axisY = height / 2.0;
    geometry.scaleY = height / 4.0;
    return geometry;
}

// Needs two points or more: 801 points on 800 pixels are 1.0 apart.
double PlotGeometry::PointStep(int points) const
{
    return static_cast<double>(width) / static_cast<double>(points - 1);
}

int PlotGeometry::PointX(int index, double step) const
{
    return TruncateToPixel(static_cast<double>(index) * step);
}

int PlotGeometry::PotentialY(double potential) const
{
    return TruncateToPixel(axisY - (scaleY * potential) / kEnergyUnit);
}

int PlotGeometry::DensityY(const Amplitude& psi) const
{
    return TruncateToPixel(axisY - ((psi.re * psi.re) + (psi.im * psi.im)) * scaleY);
}

int TruncateToPixel(double value)
{
    // Converting NaN or a number beyond int's range is undefined, so both are caught before the
    // cast.
    constexpr double limit = kPixelLimit;
    if (std::isnan(value) || value <= -limit)
        return -kPixelLimit;
    if (value >= limit)
        return kPixelLimit;
    return static_cast<int>(value);
}
