// SPDX-License-Identifier: GPL-3.0-or-later
#include "DensityScale.h"

#include <cmath>
#include <initializer_list>
#include <limits>

// Turns a stream of peak densities into an axis top: each usable peak gets a tenth of headroom, is
// rounded up here and is then merged into the stored top. Follow may let that top sink, Observe
// only raises it, and a peak that is zero, negative or not finite leaves it alone.
double NiceCeiling(double value)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (mantissa * power >= value)
            return std::min(mantissa * power, std::numeric_limits<double>::max());
    }
    return std::min(10.0 * power, std::numeric_limits<double>::max());
}

double CDensityScale::Follow(double largestDensity)
{
    if (!(largestDensity > 0.0) || !std::isfinite(largestDensity))
        return Top();
    // The cap matters because an infinite product would make NiceCeiling return 1.
    const double wanted = NiceCeiling(std::fmin(1.1 * largestDensity, std::numeric_limits<double>::max()));
    // From a top of 1, a peak of 0.3 wants 0.5 but gets 0.95 this time.
    m_dTop = m_dTop <= 0.0 || wanted >= m_dTop ? wanted : std::fmax(wanted, m_dTop * (1.0 - kFollowingShrink));
    return Top();
}

double CDensityScale::Observe(double largestDensity)
{
    if (largestDensity > 0.0 && std::isfinite(largestDensity))
        m_dTop = std::fmax(m_dTop, NiceCeiling(std::fmin(1.1 * largestDensity,
                                                          std::numeric_limits<double>::max())));
    return Top();
}
