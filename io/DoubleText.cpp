// SPDX-License-Identifier: GPL-3.0-or-later
#include "DoubleText.h"

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
// Converts doubles to text and back, through the standard library or, where this macro is defined,
// through PortableDecimal, which uses fmt and fast_float for the same results. The macro switches
// all three public functions together, while PortableDecimal is compiled either way. The writers
// return the end of the text, add no terminator and report no error, so the caller must supply
// enough room.
#define TAVON_PORTABLE_DECIMAL 1
#endif

char* ShortestDecimal(char* first, char* last, double value)
{
#ifdef TAVON_PORTABLE_DECIMAL
    return PortableDecimal::Shortest(first, last, value);
#else
    return std::to_chars(first, last, value).ptr;
#endif
}

char* ScientificDecimal(char* first, char* last, double value, int precision)
{
#ifdef TAVON_PORTABLE_DECIMAL
    return PortableDecimal::Scientific(first, last, value, precision);
#else
    // A negative value at precision 17 takes up to 25 characters: "-1.", 17 digits and "e-308".
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#endif
}

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value)
{
#ifdef TAVON_PORTABLE_DECIMAL
    return PortableDecimal::Read(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

namespace PortableDecimal {

namespace {

char* Copy(char* out, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// "e+05", "e-123": the sign always, at least two digits.
char* Exponent(char* out, int exponent)
{
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    char digits[8];
    const int count =
        std::snprintf(digits, sizeof digits, "%02d", exponent < 0 ? -exponent : exponent);
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

int DigitCount(int number)
{
    int count = 1;
    for (number = number < 0 ? -number : number; number >= 10; number /= 10)
        ++count;
    return count;
}

}  // namespace

char* Shortest(char* first, char* /*last*/, double value)
{
    char* out = first;
    // signbit also sees the sign of -0.0, which comes out as "-0".
    if (std::signbit(value))
        *out++ = '-';
    if (std::isnan(value))
        return Copy(out, "nan");
    if (std::isinf(value))
        return Copy(out, "inf");
    if (value == 0.0)
        return Copy(out, "0");
    // value = digits x 10^exponent with the fewest digits that read back to it.
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%llu",
                                    static_cast<unsigned long long>(decimal.significand));
    const int exponent = decimal.exponent;
    // 1234.5 has the digits 12345 and the exponent -1, so its scientific exponent is -1 + 5 - 1 =
    // 3. "1.2345e+03" takes 5 + 1 + 2 + 2 = 10 characters and "1234.5" takes 5 + 1 = 6, so the
    // fixed form wins.
    const int scientificExponent = exponent + count - 1;
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + std::max(2, DigitCount(scientificExponent));
    // The cases are zeros after the digits, a point among them, and "0." with any zeros in front.
    // 0.001 is 1 x 10^-3 and takes 2 + 3 = 5 characters, a tie with "1e-03" that the strict
    // comparison below leaves to the fixed form.
    const int fixedLength = exponent >= 0          ? count + exponent
                            : count + exponent > 0 ? count + 1
                                                   : 2 - exponent;
    if (scientificLength < fixedLength) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, static_cast<std::size_t>(count - 1));
            out += count - 1;
        }
        return Exponent(out, scientificExponent);
    }
    // 2^70 has 17 shortest digits and exponent 5. Both forms take 22 characters, so this prints
    // 1180591620717411303424, where padding would give 1180591620717411300000.
    if (exponent > 0) {
        // Of the texts of this length, the standard's is the nearest: the integer itself,
        // exactly, where the shortest digits would be padded with zeros.
        return fmt::format_to(out, "{:.0f}", std::fabs(value));
    }
    if (exponent == 0) {
        std::memcpy(out, digits, static_cast<std::size_t>(count));
        return out + count;
    }
    const int whole = count + exponent;  // digits before the point
    if (whole > 0) {
        std::memcpy(out, digits, static_cast<std::size_t>(whole));
        out += whole;
        *out++ = '.';
        std::memcpy(out, digits + whole, static_cast<std::size_t>(count - whole));
        return out + (count - whole);
    }
    *out++ = '0';
    *out++ = '.';
    // whole is zero or negative here: 0.001 has whole = -2, so two zeros go before the 1.
    std::memset(out, '0', static_cast<std::size_t>(-whole));
    out += -whole;
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

char* Scientific(char* first, char* last, double value, int precision)
{
    char* out = first;
    if (std::isnan(value) || std::isinf(value))
        return Shortest(first, last, value);
    const auto written =
        fmt::format_to_n(out, static_cast<std::size_t>(last - first), "{:.{}e}", value, precision);
    return written.out;
}

std::from_chars_result Read(const char* first, const char* last, double& value)
{
    // A local takes the result, so that value changes only on success.
    double read = 0.0;
    const auto parsed = fast_float::from_chars(first, last, read);
    std::from_chars_result result{parsed.ptr, parsed.ec};
    if (result.ec != std::errc())
        return result;
    // The standard's: a number beyond a double's range, to infinity or to zero from digits
    // that are not all zero, is out of range and leaves the value as it was.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Only text that starts as a number is checked for range: the word "inf" rightly gives
    // infinity and must pass.
    const bool numeral =
        first != last &&
        (isDigit(*first) || *first == '.' ||
         (*first == '-' && first + 1 != last && (isDigit(first[1]) || first[1] == '.')));
    if (numeral && std::isinf(read))
        return {result.ptr, std::errc::result_out_of_range};
    if (numeral && read == 0.0) {
        // "1e-400" reads as zero but has the digit 1, so it is out of range. "0e5" is a true zero,
        // which is why the scan stops at the e.
        for (const char* p = first; p != result.ptr && *p != 'e' && *p != 'E'; ++p) {
            if (*p >= '1' && *p <= '9')
                return {result.ptr, std::errc::result_out_of_range};
        }
    }
    value = read;
    return result;
}

}  // namespace PortableDecimal
