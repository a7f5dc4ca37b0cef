// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberGrammar.h"

#include "DoubleText.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool IsExponentMark(char c)
{
    return c == 'e' || c == 'E';
}

// Whether text, which holds no complete numeral, is the start of one ("-", ".", "+.").
bool IsNumeralPrefix(std::string_view text)
{
    std::size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (pos < text.size() && text[pos] == '.')
        ++pos;
    return pos == text.size();
}

}  // namespace

ScannedNumeral ScanNumeral(std::string_view text)
{
    ScannedNumeral scanned;
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::size_t start = signed_ ? 1 : 0;
    // A numeral starts with a digit or a point after its sign: this keeps out the words
    // that the conversion below would also take ("inf", "nan").
    if (start >= text.size() || !(IsDecimalDigit(text[start]) || text[start] == '.')) {
        scanned.reachedEnd = IsNumeralPrefix(text);
        return scanned;
    }
    // std::from_chars reads exactly the grammar above once the first character is checked,
    // apart from a plus sign, which it does not take, and an exponent without digits, which
    // it leaves unread like any other character.
    const char* const first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* const last = text.data() + text.size();
    double value = 0.0;
    const auto [end, error] = ReadDecimal(first, last, value);
    if (error == std::errc::invalid_argument) {
        scanned.reachedEnd = IsNumeralPrefix(text);
        return scanned;
    }
    scanned.length = static_cast<std::size_t>(end - text.data());
    const std::string_view numeral = text.substr(0, scanned.length);

    if (end != last && IsExponentMark(*end) &&
        numeral.find_first_of("eE") == std::string_view::npos) {
        std::size_t after = scanned.length + 1;
        if (after < text.size() && (text[after] == '+' || text[after] == '-'))
            ++after;
        scanned.status = NumeralStatus::DanglingExponent;
        scanned.reachedEnd = after == text.size();
        return scanned;
    }
    scanned.reachedEnd = end == last;
    if (error == std::errc::result_out_of_range) {
        if (IsNumeralTooLarge(numeral)) {
            scanned.status = NumeralStatus::TooLarge;
            return scanned;
        }
        value = text[0] == '-' ? -0.0 : 0.0;
    }
    scanned.status = NumeralStatus::Read;
    scanned.value = value;
    return scanned;
}

bool IsNumeralTooLarge(std::string_view text)
{
    std::size_t pos = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    long leadingExponent = 0;  // decimal exponent of the first non-zero digit, before e
    bool seenPoint = false;
    bool seenNonZero = false;
    long integerDigits = 0;
    long fractionZeros = 0;
    for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
        const char c = text[pos];
        if (c == '.') {
            seenPoint = true;
        } else if (seenNonZero || c != '0') {
            if (!seenNonZero && seenPoint)
                leadingExponent = -(fractionZeros + 1);
            seenNonZero = true;
            if (!seenPoint)
                ++integerDigits;
        } else if (seenPoint) {
            ++fractionZeros;
        }
    }
    if (integerDigits > 0)
        leadingExponent = integerDigits - 1;

    long exponent = 0;
    bool negative = false;
    if (pos < text.size()) {
        ++pos;
        if (text[pos] == '-' || text[pos] == '+')
            negative = text[pos++] == '-';
        for (; pos < text.size(); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - '0'), 100000000L);
    }
    return leadingExponent + (negative ? -exponent : exponent) >= 0;
}

std::string FormatRoundTrip(double value)
{
    char text[32];
    return std::string(text, ShortestDecimal(text, text + sizeof text, value));
}
