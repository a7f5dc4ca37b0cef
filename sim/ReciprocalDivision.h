// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// Division by a constant b through its reciprocal, correctly rounded: the same bits as a / b
// for every a within the safe range (Markstein's theorem: y = RN(1/b) is within half an ulp
// of 1/b, q0 = RN(a y) within one ulp of a / b, so the remainder r = q0 b - a is a
// floating-point number that one fused multiply-add gives exactly, and RN(q0 - r y) is the
// correctly rounded a / b). The order q0 b - a, then q0 - r y keeps the sign of a zero
// quotient (fma(-q0, b, a) and fma(r, y, q0) would make -0 / b = +0).
//
// Outside the safe range (subnormal or very large a, infinities, NaN) the products may
// overflow or lose bits, so those a take the division itself. Zero is safe.
inline constexpr double kReciprocalSafeLow = 0x1p-960;
inline constexpr double kReciprocalSafeHigh = 0x1p+960;

inline bool ReciprocalIsSafeFor(double a)
{
    const double magnitude = std::fabs(a);
    return magnitude == 0.0 ||
           (magnitude >= kReciprocalSafeLow && magnitude <= kReciprocalSafeHigh);
}

// a / b, with y = 1 / b computed once; b is a grid's dx^2 (1e-10 ... 1.2e-5; the tests check
// every one the program makes).
inline double DivideByReciprocal(double a, double b, double y)
{
    if (!ReciprocalIsSafeFor(a))
        return a / b;
    const double q0 = a * y;
    const double r = std::fma(q0, b, -a);
    return std::fma(-r, y, q0);
}
