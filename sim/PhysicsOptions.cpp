// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhysicsOptions.h"

#include "Units.h"

#include <cmath>

double PhysicsOptions::WaveNumber() const
{
    // Energy 4 with direction -1 gives -1132; a negative energy gives NaN.
    return static_cast<double>(direction) * (kWaveNumber * std::sqrt(energy));
}

double PhysicsOptions::Spread() const
{
    // A width of 0.05 gives 0.01.
    return width ? 4.0 * *width * *width : kGaussianSpread;
}
