// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldText.h"

#include "io/NumberGrammar.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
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
    for (; pos < text.size() && IsDecimalDigit(text[pos]); ++pos)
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
    // A single decimal comma, as Polish writes numbers, is read as the point: such a text is
    // no number otherwise.
    if (field.count(QLatin1Char(',')) == 1 && !field.contains(QLatin1Char('.'))) {
        QString pointed = field;
        return ParseRealField(pointed.replace(QLatin1Char(','), QLatin1Char('.')));
    }
    const std::string text = field.toStdString();
    const std::size_t start = SkipBlanks(text, 0);
    const char first = start < text.size() ? text[start] : '\0';
    const std::string_view rest = std::string_view(text).substr(start);
    const ScannedNumeral numeral = ScanNumeral(rest);
    if (numeral.status == NumeralStatus::None)
        return std::nullopt;  // no number at all
    // Too large: an infinite value, which no range accepts. An exponent without digits
    // stays unread, so that the blanks rule refuses it.
    double value = numeral.value;
    if (numeral.status == NumeralStatus::TooLarge)
        value = rest[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (value == 0.0 && first != '0')
        return std::nullopt;
    if (!OnlyBlanksFrom(text, start + numeral.length))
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

