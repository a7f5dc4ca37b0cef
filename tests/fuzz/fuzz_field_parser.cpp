// SPDX-License-Identifier: GPL-3.0-or-later
// Any text in a numeric dialog field, against the rules written as a regular expression and
// the C library's conversion in the C locale (a single decimal comma standing for the point).

#include "framework/FieldText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// What the field rules accept, and the number the text holds.
struct Expected
{
    bool accepted;
    double value;
};

Expected ExpectedReal(std::string text)
{
    // A single decimal comma without a point is read as the point.
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
        text[text.find(',')] = '.';
    static const std::regex real("[ \\t]*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)[ \\t]*");
    std::smatch match;
    if (!std::regex_match(text, match, real))
        return {false, 0.0};
    const std::string number = match[1].str();
    const double value = std::strtod(number.c_str(), nullptr);  // the C locale: a point
    const char first = number[0];
    return {!(value == 0.0 && first != '0'), value};
}

Expected ExpectedInteger(const std::string& text)
{
    static const std::regex integer("[ \\t]*([+-]?[0-9]+)[ \\t]*");
    std::smatch match;
    if (!std::regex_match(text, match, integer))
        return {false, 0.0};
    const std::string number = match[1].str();
    const double value = std::strtod(number.c_str(), nullptr);
    return {!(value == 0.0 && number[0] != '0'), value};
}

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || text.size() > 200)
        return 0;  // a field holds no NUL; long texts only slow the regular expressions down
    const QString field = QString::fromStdString(text);
    const std::string roundTrip = field.toStdString();  // invalid UTF-8 becomes U+FFFD

    const Expected real = ExpectedReal(roundTrip);
    const std::optional<double> parsedReal = ParseRealField(field);
    if (parsedReal.has_value() != real.accepted)
        Fail("real accepted differently", roundTrip);
    if (parsedReal && !(*parsedReal == real.value || (std::isinf(*parsedReal) && std::isinf(real.value))))
        Fail("real value differs", roundTrip);

    const Expected integer = ExpectedInteger(roundTrip);
    const std::optional<int> parsedInteger = ParseIntegerField(field);
    if (parsedInteger.has_value() != integer.accepted)
        Fail("integer accepted differently", roundTrip);
    if (parsedInteger) {
        const double clamped = std::fmax(std::fmin(integer.value, 2147483647.0), -2147483648.0);
        if (*parsedInteger != static_cast<int>(clamped))
            Fail("integer value differs", roundTrip);
    }
    return 0;
}
