// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cmath>

// A share as per cent with one decimal, the point whatever the locale; a share that rounds to
// zero is "0.0", never "-0.0".
inline QString PercentText(double share)
{
    const double percent = 100.0 * share;
    return QString::number(std::fabs(percent) < 0.05 ? 0.0 : percent, 'f', 1);
}
