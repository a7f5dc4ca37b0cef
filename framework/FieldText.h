// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The text of numeric dialog fields, independent of the locale.

// The framework's field parsers: blanks and tabs may surround the number; nothing when the
// text is empty, holds anything but blanks or tabs after the number, or reads as zero
// without starting (after blanks) with the digit 0. An integer is an optionally signed
// decimal whole number (saturated to the range of int), a real a decimal floating-point
// number (too large: infinite; too small: zero), in which a single decimal comma stands for
// the point when there is no point.
std::optional<int> ParseIntegerField(const QString& text);
std::optional<double> ParseRealField(const QString& text);

// How fields and messages show numbers: plain decimal, and 15 significant digits in the
// general format ("10", "0.25", "7.3e-07").
QString FormatIntegerField(int value);
QString FormatRealField(double value);
