#include "FieldText.h"

#include "io/NumeralScanner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// Nothing but blanks and tabs from pos on.
bool OnlyBlanksFrom(const std::string& text, std::size_t pos)
{
    return SkipBlanks(text, pos) == text.size();
}

}  // namespace

std::optional<int> ParseIntegerField(const QString& field)
{
    const std::string text = field.toStdString();
    std::size_t pos = SkipBlanks(text, 0);
    const char first = pos < text.size() ? text[pos] : '\0';
    bool negative = false;
    if (first == '+' || first == '-') {
        negative = first == '-';
        ++pos;
    }
    long long magnitude = 0;  // saturates beyond the range of int
    const std::size_t digitsStart = pos;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        magnitude = std::min(magnitude * 10 + (text[pos] - '0'), 1LL << 32);
    if (pos == digitsStart)
        pos = 0;  // no number at all: nothing was read
    const long long value = negative ? -magnitude : magnitude;
    if (value == 0 && first != '0')
        return std::nullopt;
    if (!OnlyBlanksFrom(text, pos))
        return std::nullopt;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<double> ParseRealField(const QString& field)
{
    const std::string text = field.toStdString();
    std::size_t pos = SkipBlanks(text, 0);
    const char first = pos < text.size() ? text[pos] : '\0';
    std::string numeral;
    if (first == '+' || first == '-') {
        if (first == '-')
            numeral += '-';
        ++pos;
    }
    int mantissaDigits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++mantissaDigits)
        numeral += text[pos];
    if (pos < text.size() && text[pos] == '.') {
        numeral += text[pos++];
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++mantissaDigits)
            numeral += text[pos];
    }
    double value = 0.0;
    if (mantissaDigits == 0) {
        pos = 0;  // no number at all: nothing was read
    } else {
        // An exponent counts only with at least one digit; otherwise it stays unread.
        std::size_t exponentEnd = pos;
        if (exponentEnd < text.size() && (text[exponentEnd] == 'e' || text[exponentEnd] == 'E')) {
            std::size_t digits = exponentEnd + 1;
            if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
                ++digits;
            const std::size_t digitsStart = digits;
            while (digits < text.size() && IsDigit(text[digits]))
                ++digits;
            if (digits > digitsStart) {
                numeral += 'e';
                numeral.append(text, exponentEnd + 1, digits - exponentEnd - 1);
                exponentEnd = digits;
            }
        }
        pos = exponentEnd;
        const auto [end, error] =
            std::from_chars(numeral.data(), numeral.data() + numeral.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Too large gives an infinite value, which no range accepts; too small gives 0.
            value = IsNumeralTooLarge(numeral) ? HUGE_VAL : 0.0;
            if (numeral[0] == '-')
                value = -value;
        }
    }
    if (value == 0.0 && first != '0')
        return std::nullopt;
    if (!OnlyBlanksFrom(text, pos))
        return std::nullopt;
    return value;
}

QString FormatIntegerField(int value)
{
    return QString::number(value);
}

QString FormatRealField(double value)
{
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text));
}

