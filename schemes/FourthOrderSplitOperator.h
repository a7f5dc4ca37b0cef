// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SplitOperator.h"

#include <cmath>

// The split operator of fourth order: Yoshida's composition of three Strang steps,
//   S4(dt) = S2(w dt) S2((1 - 2w) dt) S2(w dt),   w = 1 / (2 - 2^(1/3)),
// whose error terms of order dt^3 cancel (the middle step goes back in time, 1 - 2w = -1.70).
// Its error falls sixteen times for every halving of dt, against Strang's four, so that a run
// reaches the same accuracy with far fewer (threefold) steps; the same H, the same stationary
// factor and the same clock as the Strang scheme.
class CFourthOrderSplitOperator final : public CSplitOperator
{
public:
    CFourthOrderSplitOperator() : CSplitOperator(YoshidaFractions()) {}

    static constexpr std::string_view kName = "split-operator-4";
    std::string_view Name() const override { return kName; }

    static std::vector<double> YoshidaFractions()
    {
        const double cubeRootOfTwo = std::cbrt(2.0);
        const double outer = 1.0 / (2.0 - cubeRootOfTwo);
        return {outer, 1.0 - 2.0 * outer, outer};
    }
};
