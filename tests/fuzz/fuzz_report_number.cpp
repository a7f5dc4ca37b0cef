// SPDX-License-Identifier: GPL-3.0-or-later
// Any double through the report's number format, against a slow formatter built another way:
// the 17-digit expansion as one integer, rounded with integer arithmetic.

#include "sim/HalfBoxReport.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Takes a double from the first bytes of the input, formats it with both FormatReportNumber and
// SlowReportNumber, and aborts when the two texts differ. The slow formatter has snprintf write 17
// digits once and works on integers from there: it rounds to ten digits, then lets the decimal
// exponent choose between scientific form and a plain decimal. Both forms drop trailing zeros but
// keep the point.
std::string SlowReportNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const std::string sign = value < 0.0 ? "-" : "";  // zero is "0." whatever its sign
    value = std::fabs(value);
    std::uint64_t mantissa = 0;  // 17 digits: value = mantissa * 10^(exponent - 16)
    // Zero skips the block below, and -1 sends it to the plain branch, where it comes out as "0.".
    int exponent = -1;
    if (value != 0.0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.16e", value);
        // text[1] is the decimal point, so the digits are gathered around it; 17 of them fit in 64
        // bits.
        char digits[18] = {text[0]};
        std::memcpy(digits + 1, text + 2, 16);
        digits[17] = '\0';
        mantissa = std::strtoull(digits, nullptr, 10);
        exponent = std::atoi(std::strchr(text, 'e') + 1);
    }
    // ten significant digits, half up
    std::uint64_t ten = (mantissa + 5'000'000) / 10'000'000;
    char text[64];
    if (exponent < -1 || exponent > 9) {
        // Rounding can carry into an eleventh digit: 99999999999 has exponent 10 and becomes
        // 1.e+011.
        if (ten == 10'000'000'000ULL) {
            ten /= 10;
            ++exponent;
        }
        std::snprintf(text, sizeof text, "%" PRIu64, ten);
        std::string fraction(text + 1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + text[0] + "." + fraction + tail;
    }
    // 9 - exponent decimals: ten is the value times 10^(9 - exponent)
    const int decimals = 9 - exponent;
    std::uint64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    std::snprintf(text, sizeof text, "%" PRIu64, ten / scale);
    std::string result = sign + text;
    if (decimals > 0) {
        // The padding keeps zeros after the point: 1.05 leaves the remainder 50000000, printed as
        // 050000000.
        std::snprintf(text, sizeof text, "%0*" PRIu64, decimals, ten % scale);
        std::string fraction(text);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        result += "." + fraction;
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string fast = FormatReportNumber(value);
    const std::string slow = SlowReportNumber(value);
    if (fast != slow) {
        std::fprintf(stderr, "%a: \"%s\" but \"%s\"\n", value, fast.c_str(), slow.c_str());
        std::abort();
    }
    return 0;
}
