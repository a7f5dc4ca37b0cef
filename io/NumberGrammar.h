// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program's one grammar of decimal numbers, shared by potential files and dialog fields:
//
//   numeral  = [sign] mantissa [exponent]
//   mantissa = digits ["." [digits]] | "." digits      (at least one digit)
//   exponent = ("e" | "E") [sign] digits               (counts only with its digits)
//
// The point is the only decimal separator, whatever the locale. "inf", "nan" and hexadecimal
// forms are no numerals.

inline bool IsDecimalDigit(int c)
{
    return c >= '0' && c <= '9';
}

enum class NumeralStatus {
    Read,              // a numeral and its value
    None,              // the text starts with no numeral
    DanglingExponent,  // a mantissa followed by "e" (and a sign) without digits
    TooLarge,          // beyond the range of a double; one too small reads as a signed zero
};

struct ScannedNumeral
{
    NumeralStatus status = NumeralStatus::None;
    std::size_t length = 0;   // of the numeral (for DanglingExponent: of its mantissa)
    double value = 0.0;       // when Read
    bool reachedEnd = false;  // the text ended where the numeral might still go on
};

// The numeral at the start of text, as long as the grammar allows, and its value correctly
// rounded to double.
ScannedNumeral ScanNumeral(std::string_view text);

// For a numeral whose value lies outside the range of a double: true when it is too large,
// false when it is too small (tiny).
bool IsNumeralTooLarge(std::string_view numeral);

// The shortest text that reads back to the same double, with a decimal point whatever the
// locale ("0.25", "1e-10", "320356", "inf", "nan"); ScanNumeral reads every finite one back
// to the same bits.
std::string FormatRoundTrip(double value);
