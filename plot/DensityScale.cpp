// SPDX-License-Identifier: GPL-3.0-or-later
#include "DensityScale.h"

#include <cmath>
#include <initializer_list>

double NiceCeiling(double value)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (mantissa * power >= value)
            return mantissa * power;
    }
    return 10.0 * power;
}

double CDensityScale::Observe(double largestDensity)
{
    if (largestDensity > 0.0 && std::isfinite(largestDensity))
        m_dTop = std::fmax(m_dTop, NiceCeiling(1.1 * largestDensity));
    return Top();
}
