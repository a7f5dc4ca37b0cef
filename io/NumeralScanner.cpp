#include "NumeralScanner.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsWhitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumeralTooLarge(std::string_view text)
{
    std::size_t pos = (text[0] == '-') ? 1 : 0;
    long leadingExponent = 0;  // decimal exponent of the first non-zero digit, before e
    bool seenPoint = false;
    bool seenNonZero = false;
    long integerDigits = 0;
    long fractionZeros = 0;
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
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

int CNumeralScanner::SkipWhitespace()
{
    int c = m_source.sgetc();
    while (IsWhitespace(c))
        c = m_source.snextc();
    return c;
}

bool CNumeralScanner::Take(int& c)
{
    if (m_text.size() >= kMaxNumeralLength)
        return false;
    m_text += static_cast<char>(c);
    c = m_source.snextc();
    return true;
}

bool CNumeralScanner::TakeDigits(int& c, int& count)
{
    while (IsDigit(c)) {
        if (!Take(c))
            return false;
        ++count;
    }
    return true;
}

bool CNumeralScanner::Extract(double& value)
{
    m_text.clear();
    int c = SkipWhitespace();
    if (c == '-') {
        if (!Take(c))
            return false;
    } else if (c == '+') {
        c = m_source.snextc();  // from_chars takes no plus sign
    }

    int mantissaDigits = 0;
    if (!TakeDigits(c, mantissaDigits))
        return false;
    if (c == '.') {
        if (!Take(c) || !TakeDigits(c, mantissaDigits))
            return false;
    }
    if (mantissaDigits == 0)
        return false;

    if (c == 'e' || c == 'E') {
        c = 'e';
        if (!Take(c))
            return false;
        if (c == '+' || c == '-') {
            if (!Take(c))
                return false;
        }
        int exponentDigits = 0;
        if (!TakeDigits(c, exponentDigits) || exponentDigits == 0)
            return false;
    }

    double parsed = 0.0;
    const auto [end, error] = std::from_chars(m_text.data(), m_text.data() + m_text.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        if (IsNumeralTooLarge(m_text))
            return false;
        parsed = (m_text[0] == '-') ? -0.0 : 0.0;
    } else if (error != std::errc() || end != m_text.data() + m_text.size()) {
        return false;
    }
    value = parsed;
    return true;
}
