// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Amplitude.h"

#include <string>

// The "Wynik" report: how |psi|^2 is shared between the two halves of the box.

struct HalfBoxSums
{
    double first;   // points 0 ... J/2
    double second;  // points J/2 + 1 ... J-1
};

// Plain sums of re^2 + im^2, in ascending point order; requires nPoints >= 2.
HalfBoxSums ComputeHalfBoxSums(int nPoints, const Amplitude* psi);

// Ten significant digits, "12." for whole numbers, a three-digit exponent below 0.1 and
// from 1e10 up; "inf", "-inf" or "nan" for values that are not finite.
std::string FormatReportNumber(double value);

// The two labelled lines of the report (UTF-8, the labels translated if a translation is
// loaded), without a final line end.
std::string FormatHalfBoxReport(double first, double second);
