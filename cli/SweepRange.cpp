// SPDX-License-Identifier: GPL-3.0-or-later
#include "SweepRange.h"

#include "io/DoubleText.h"
#include "io/NumberGrammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Parses decimals into an integer mantissa and a power of ten, and steps through a sweep in that
// exact form. Parsed numbers go to Make, which brings FROM, TO and STEP to one exponent so that
// counting and stepping are integer arithmetic, or to List, which keeps them as they are. Text
// then writes a value back as a decimal, and Value reads that text into a double, so rounding
// happens once, at the very end.
constexpr int kMaxDigits = 18;
constexpr int kMaxExponent = 300;
// Mantissas stay below this in magnitude, which leaves them within 64 bits, and a product with ten
// or with a value's index within 128.
constexpr std::int64_t kMantissaLimit = 1'000'000'000'000'000'000;  // 10^18

// Products of two 18-digit mantissas; GCC and Clang have it on every 64-bit target.
__extension__ typedef __int128 Wide;

// mantissa 10^(exponent - common) for common <= exponent, if it stays below 10^18.
std::optional<std::int64_t> Rescaled(const Decimal& d, int common)
{
    Wide m = d.mantissa;
    // The limit is tested after each factor of ten, so the product cannot run away. 1 with
    // exponent 0 and a common exponent of -1 becomes 10.
    for (int e = common; e < d.exponent; ++e) {
        m *= 10;
        if (m >= kMantissaLimit || m <= -kMantissaLimit)
            return std::nullopt;
    }
    return static_cast<std::int64_t>(m);
}

int CommonExponent(const Decimal& a, const Decimal& b, const Decimal& c)
{
    // The smallest exponent is taken because rescaling can then only multiply, which loses no
    // digits.
    return std::min({a.exponent, b.exponent, c.exponent});
}

}  // namespace

std::optional<Decimal> ParseDecimal(std::string_view text)
{
    const ScannedNumeral scanned = ScanNumeral(text);
    // The length test refuses text with anything left over behind a valid numeral.
    if (scanned.status != NumeralStatus::Read || scanned.length != text.size())
        return std::nullopt;
    std::size_t k = 0;
    const bool negative = text[k] == '-';
    if (text[k] == '+' || text[k] == '-')
        ++k;
    Wide mantissa = 0;
    int digits = 0;
    int exponent = 0;
    bool fraction = false;
    for (; k < text.size() && (IsDecimalDigit(text[k]) || text[k] == '.'); ++k) {
        if (text[k] == '.') {
            fraction = true;
            continue;
        }
        if (mantissa == 0 && text[k] == '0') {
            if (fraction)
                --exponent;  // leading zeros of the fraction only move the point
            continue;
        }
        // Only digits from the first nonzero one count, but trailing zeros do: 0.05 has one digit,
        // while 1 followed by 18 zeros has 19 and is refused.
        if (++digits > kMaxDigits)
            return std::nullopt;
        mantissa = mantissa * 10 + (text[k] - '0');
        if (fraction)
            --exponent;
    }
    if (k < text.size()) {  // the exponent
        int written = 0;
        const char* first = text.data() + k + 1;
        const char* last = text.data() + text.size();
        // std::from_chars takes a minus sign but no plus, so the plus is stepped over by hand.
        if (*first == '+')
            ++first;
        const auto [end, error] = std::from_chars(first, last, written);
        if (error != std::errc() || end != last || written > kMaxExponent ||
            written < -kMaxExponent)
            return std::nullopt;
        // Adds to the places the fraction already took: 1.5e-3 is mantissa 15 with exponent -1 - 3
        // = -4.
        exponent += written;
    }
    // Zero gets exponent 0, or a FROM of 0e-300 would pull the common exponent down and push the
    // other numbers past 18 digits.
    if (mantissa == 0)
        exponent = 0;
    // Tested again because the fraction's digits move the sum: 1.5e-300 ends at -301 and is
    // refused.
    if (exponent > kMaxExponent || exponent < -kMaxExponent)
        return std::nullopt;
    return Decimal{static_cast<std::int64_t>(negative ? -mantissa : mantissa), exponent};
}

std::optional<SweepRange> SweepRange::Make(const Decimal& from, const Decimal& to,
                                           const Decimal& step, int maxCount)
{
    const int common = CommonExponent(from, to, step);
    const auto a = Rescaled(from, common);
    const auto b = Rescaled(to, common);
    const auto s = Rescaled(step, common);
    if (!a || !b || !s || *s <= 0 || *b < *a)
        return std::nullopt;
    // The division drops the remainder, so a TO between two steps is not reached: 0:1:0.3 gives 10
    // / 3 = 3 intervals and the four values 0, 0.3, 0.6 and 0.9.
    const Wide intervals = (static_cast<Wide>(*b) - *a) / *s;
    // Compared in the wide type, before the count is narrowed to int.
    if (intervals + 1 > maxCount)
        return std::nullopt;
    SweepRange range;
    range.from = *a;
    range.step = *s;
    range.exponent = common;
    range.count = static_cast<int>(intervals) + 1;
    return range;
}

double SweepRange::CountOf(const Decimal& from, const Decimal& to, const Decimal& step)
{
    // Works in doubles, so it also gives a figure for ranges whose exact form does not fit.
    const double span = static_cast<double>(to.mantissa) * std::pow(10.0, to.exponent) -
                        static_cast<double>(from.mantissa) * std::pow(10.0, from.exponent);
    return std::floor(span / (static_cast<double>(step.mantissa) * std::pow(10.0, step.exponent))) +
           1.0;
}

std::optional<SweepRange> SweepRange::List(std::vector<Decimal> values, int maxCount)
{
    if (values.empty() || values.size() > static_cast<std::size_t>(maxCount))
        return std::nullopt;
    SweepRange list;
    list.count = static_cast<int>(values.size());
    list.listed = std::move(values);
    return list;
}

namespace {

// mantissa 10^exponent as the shortest decimal: "0.6", "1", "2500".
std::string DecimalText(Wide value, int exponent)
{
    const bool negative = value < 0;
    std::string digits;
    for (Wide m = negative ? -value : value; m > 0; m /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    if (digits.empty())
        return "0";
    if (exponent >= 0) {
        digits.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto places = static_cast<std::size_t>(-exponent);
        // Pads with zeros so that a digit stands before the point: 6 with exponent -1 becomes "06"
        // and then "0.6". 10 with exponent -1 gives "1.0", which the trimming below turns into
        // "1".
        if (digits.size() <= places)
            digits = std::string(places - digits.size() + 1, '0') + digits;
        const std::size_t point = digits.size() - places;
        digits = digits.substr(0, point) + '.' + digits.substr(point);
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    return negative ? "-" + digits : digits;
}

// Whether mantissa 10^exponent is a whole number.
bool IsWhole(Wide mantissa, int exponent)
{
    Wide unit = 1;  // 10^-exponent: what a whole number is a multiple of
    for (int e = exponent; e < 0; ++e) {
        unit *= 10;
        // Past this limit the unit exceeds the magnitude of a mantissa, so only zero can be a
        // multiple of it.
        if (unit > kMantissaLimit)
            return mantissa == 0;
    }
    return mantissa % unit == 0;
}

}  // namespace

std::string SweepRange::Text(int i) const
{
    // A filled list decides the mode; from, step and exponent are not used then. The index must
    // lie from 0 to count - 1, as it is not checked.
    if (!listed.empty())
        return DecimalText(listed[static_cast<std::size_t>(i)].mantissa,
                           listed[static_cast<std::size_t>(i)].exponent);
    return DecimalText(static_cast<Wide>(from) + static_cast<Wide>(i) * step, exponent);
}

double SweepRange::Value(int i) const
{
    // Going through the text avoids the error of stepping in doubles, where 3 * 0.2 gives
    // 0.6000000000000001 instead of 0.6.
    const std::string text = Text(i);
    double value = 0.0;
    ReadDecimal(text.data(), text.data() + text.size(), value);
    return value;
}

bool SweepRange::Whole() const
{
    if (!listed.empty())
        return std::all_of(listed.begin(), listed.end(),
                           [](const Decimal& d) { return IsWhole(d.mantissa, d.exponent); });
    return IsWhole(from, exponent) && IsWhole(step, exponent);
}
