// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingAxis.h"

#include "DensityScale.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// More ticks than this are never drawn; six is what the step aims at.
constexpr int kMostTicks = 40;

}  // namespace

Axis Axis::Sane() const
{
    Axis sane = *this;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) ||
        !std::isfinite(high - low)) {
        sane.low = std::isfinite(low) && std::fabs(low) < 1e300 ? low : 0.0;
        sane.high = sane.low + 1.0;
    }
    return sane;
}

double Axis::Y(double value) const
{
    const Axis a = Sane();
    const double height = bottom - top;
    if (decades > 0) {
        // value at high is the top, high 10^-decades and anything smaller the bottom.
        if (!(value > 0.0) || !(a.high > 0.0))
            return bottom;
        const double y = top + std::log10(a.high / value) / decades * height;
        return std::isnan(y) ? bottom : std::clamp(y, top - 4.0 * height, bottom);
    }
    const double y = bottom - (value - a.low) / (a.high - a.low) * height;
    if (std::isnan(y))
        return bottom;
    return std::clamp(y, top - 4.0 * height, bottom + 4.0 * height);
}

std::vector<double> Axis::Ticks() const
{
    const Axis a = Sane();
    if (decades > 0) {
        std::vector<double> powers;
        if (!(a.high > 0.0))
            return powers;
        const int highest = static_cast<int>(std::floor(std::log10(a.high)));
        for (int k = highest; k > highest - decades - 1 && powers.size() < kMostTicks; --k) {
            const double power = std::pow(10.0, k);
            if (power >= a.high * std::pow(10.0, -decades) * (1.0 - 1e-12))
                powers.push_back(power);
        }
        return powers;
    }
    const double step = NiceCeiling((a.high - a.low) / 6.0);
    std::vector<double> ticks;
    if (!(step > 0.0) || !std::isfinite(step))
        return ticks;
    const double first = std::ceil(a.low / step);
    for (int n = 0; n < kMostTicks; ++n) {
        const double t = (first + n) * step;
        if (!(t <= a.high + 1e-9 * step))
            break;
        ticks.push_back(std::fabs(t) < 1e-9 * step ? 0.0 : t);
    }
    return ticks;
}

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
    const double mean = std::isfinite(meanEnergy) ? meanEnergy : 0.0;
    double low = std::min(0.0, mean);
    double high = std::max(0.0, mean);
    if (lowest <= highest) {
        low = std::min(low, lowest / kEnergyUnit);
        high = std::max(high, highest / kEnergyUnit);
    }
    if (!std::isfinite(low) || !std::isfinite(high) || high - low < 1e-12) {
        low = std::isfinite(low) ? low : 0.0;
        high = low + 1.0;
    }
    // A tenth to spare, where the doubles have it.
    const double span = high - low;
    const double spare = std::isfinite(span) ? 0.1 * span : 0.0;
    if (std::isfinite(high + spare))
        high += spare;
    if (low < 0.0 && std::isfinite(low - spare))
        low -= spare;
    return Axis{low, high, area.top(), area.bottom()}.Sane();
}
