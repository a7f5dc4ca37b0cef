// SPDX-License-Identifier: GPL-3.0-or-later
#include "HalfBoxReport.h"

#include "io/DoubleText.h"
#include "io/TextTranslation.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExactDigits = 17;   // digits of the decimal expansion we start from
constexpr int kShownDigits = 10;   // significant digits of the report

// The value's decimal expansion rounded to 17 significant digits: digits[0] is the
// leading digit and the value is 0.d0d1...d16 * 10^(exponent + 1).
struct DecimalDigits
{
    int digits[kExactDigits + 1];  // one spare place for a carry
    int exponent;
};

DecimalDigits ExpandTo17Digits(double magnitude)
{
    DecimalDigits result{};
    if (magnitude == 0.0) {
        result.exponent = -1;
        return result;
    }
    // Scientific notation with 16 decimals is the correctly rounded 17-digit expansion.
    char text[40];
    const auto end = ScientificDecimal(text, text + sizeof text, magnitude, kExactDigits - 1);
    int count = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            result.digits[count++] = *p - '0';
    }
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, result.exponent);
    return result;
}

// Keeps `keep` digits, rounding half up on the next one; returns true on a carry into a
// new leading digit (the digits then read 1000...).
bool RoundToDigits(DecimalDigits& number, int keep)
{
    if (keep >= kExactDigits)
        return false;
    bool carry = number.digits[keep] >= 5;
    for (int i = keep; i < kExactDigits; ++i)
        number.digits[i] = 0;
    for (int i = keep - 1; carry && i >= 0; --i) {
        carry = number.digits[i] == 9;
        number.digits[i] = carry ? 0 : number.digits[i] + 1;
    }
    if (!carry)
        return false;
    for (int i = kExactDigits; i > 0; --i)
        number.digits[i] = number.digits[i - 1];
    number.digits[0] = 1;
    return true;
}

void StripTrailingZeros(std::string& fraction)
{
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
}

std::string ExponentForm(DecimalDigits number)
{
    if (RoundToDigits(number, kShownDigits))
        ++number.exponent;
    std::string fraction;
    for (int i = 1; i < kShownDigits; ++i)
        fraction += static_cast<char>('0' + number.digits[i]);
    StripTrailingZeros(fraction);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%03d", number.exponent < 0 ? '-' : '+',
                  std::abs(number.exponent));
    return std::string(1, static_cast<char>('0' + number.digits[0])) + "." + fraction + exponent;
}

std::string FixedForm(DecimalDigits number)
{
    // Digits before the point: exponent + 1 (none below 1); after it: 9 - exponent.
    const int decimals = kShownDigits - 1 - number.exponent;
    int integerDigits = number.exponent + 1;
    if (RoundToDigits(number, integerDigits + decimals))
        ++integerDigits;
    std::string integerPart;
    for (int i = 0; i < integerDigits; ++i)
        integerPart += static_cast<char>('0' + number.digits[i]);
    if (integerPart.empty())
        integerPart.push_back('0');  // below 1
    if (decimals == 0)
        return integerPart;
    std::string fraction;
    for (int i = integerDigits; i < integerDigits + decimals; ++i)
        fraction += static_cast<char>('0' + number.digits[i]);
    StripTrailingZeros(fraction);
    return integerPart + "." + fraction;
}

}  // namespace

HalfBoxSums ComputeHalfBoxSums(int nPoints, const Amplitude* psi)
{
    const int half = nPoints / 2 + 1;
    HalfBoxSums sums{0.0, 0.0};
    for (int i = 0; i < half; ++i)
        sums.first = (psi[i].re * psi[i].re + psi[i].im * psi[i].im) + sums.first;
    for (int i = half; i < nPoints; ++i)
        sums.second = (psi[i].re * psi[i].re + psi[i].im * psi[i].im) + sums.second;
    return sums;
}

std::string FormatReportNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // Zero is "0." whatever its sign.
    const std::string sign = value < 0.0 ? "-" : "";
    const DecimalDigits number = ExpandTo17Digits(std::fabs(value));
    if (number.exponent < -1 || number.exponent > kShownDigits - 1)
        return sign + ExponentForm(number);
    return sign + FixedForm(number);
}

std::string FormatHalfBoxReport(double first, double second)
{
    return TranslateText("HalfBoxReport",
                         "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:") +
           FormatReportNumber(first) + "\n" +
           TranslateText("HalfBoxReport",
                         "Suma kwadratu modułu funkcji falowej w drugiej połowie pudełka:") +
           FormatReportNumber(second);
}
