// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles as text where the standard library has no conversion (the WebAssembly build): the
// portable forms give the standard's bytes and values, here where both exist, for the edges
// of the two notations and of a double's range and for a million doubles of every kind.
#include "io/DoubleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference side: to_chars without a format picks the shortest text that reads back to the
// same double, fixed or scientific. It writes no terminating zero, so the string is built from the
// buffer's start and the returned end.
std::string StandardShortest(double value)
{
    // 48 is ample: the longest shortest form, such as -2.2250738585072014e-308, has 24 characters.
    char text[48];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string PortableShortest(double value)
{
    char text[48];
    return std::string(text, PortableDecimal::Shortest(text, text + sizeof text, value));
}

// The precision counts digits after the point, so the 16 used below gives 17 significant digits,
// enough to tell any two doubles apart.
std::string StandardScientific(double value, int precision)
{
    char text[48];
    return std::string(text, std::to_chars(text, text + sizeof text, value,
                                           std::chars_format::scientific, precision)
                                 .ptr);
}

std::string PortableScientific(double value, int precision)
{
    char text[48];
    return std::string(text,
                       PortableDecimal::Scientific(text, text + sizeof text, value, precision));
}

// Both readers must agree on the error code, on where they stopped and on the value. The stop
// matters for text read in part: "1.5.5" ends after 1.5, and "1e" after the 1.
void ExpectSameReading(const std::string& text)
{
    // from_chars leaves its target alone when nothing matches, so both start from the same 42 and
    // a portable reader that writes on failure shows up.
    double standard = 42.0;
    double portable = 42.0;
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto p = PortableDecimal::Read(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(s.ec, p.ec) << text;
    EXPECT_EQ(s.ptr, p.ptr) << text;
    // Compared as bits because == would take -0.0 for 0.0 and find a NaN unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(standard), std::bit_cast<std::uint64_t>(portable))
        << text;
}

// Where fixed and scientific trade places, the ends of the range and what is no number.
TEST(DoubleTextTest, TheEdgesAreWrittenAndReadAsTheStandardDoes)
{
    // The shorter notation wins and a tie goes to fixed: 1e4 is 10000 (five characters, like
    // 1e+04), but 1e5 is 1e+05, one shorter than 100000. Likewise 0.001 stays fixed and 1e-4
    // becomes 1e-04.
    const double limits[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1.0 / 3.0,
                             1e4,
                             1e5,
                             12345.0,
                             123456.0,
                             1e-3,
                             1e-4,
                             1.5e-4,
                             0.00012345,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1e23,
                             9007199254740993.0,
                             123456789012345680.0,
                             5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(),
                             7.3e-07,
                             566.0,
                             0.0145729};
    for (const double value : limits) {
        EXPECT_EQ(PortableShortest(value), StandardShortest(value));
        EXPECT_EQ(PortableScientific(value, 16), StandardScientific(value, 16));
    }
    // Several texts straddle a rounding limit: 2.4703282292062327e-324 lies just under half the
    // smallest subnormal and ...328e-324 just over it; 1.7976931348623158e308 still rounds to the
    // largest double, ...159e308 overflows. Others test the grammar: a leading plus is refused,
    // and 0x1p3 reads as 0 up to the x.
    for (const char* text : {"1e400",
                             "-1e400",
                             "1e-400",
                             "-1e-400",
                             "4e-320",
                             "2.4703282292062327e-324",
                             "2.4703282292062328e-324",
                             "0e999",
                             "0.000e-999",
                             "0x1p3",
                             "inf",
                             "-inf",
                             "nan",
                             "-nan",
                             "infinity",
                             "1e",
                             "1.5e+",
                             "+1",
                             ".5",
                             "5.",
                             "-.5e3",
                             "1e308",
                             "1.7976931348623158e308",
                             "1.7976931348623159e308",
                             "",
                             "-",
                             "abc",
                             "00012",
                             "1,5",
                             "1.5.5",
                             "9007199254740993"})
        ExpectSameReading(text);
}

// Random bit patterns (every exponent alike) and decimals of few digits (the common case).
TEST(DoubleTextTest, AMillionDoublesAreWrittenAndReadAsTheStandardDoes)
{
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937_64 random(2027);
    std::uniform_int_distribution<int> digits(1, 999999);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Ten differences end the loop, so a broken conversion does not print a million failures.
    int differing = 0;
    for (int k = 0; k < 1000000 && differing < 10; ++k) {
        // Even k takes 64 raw bits, which also brings subnormals, infinities and NaNs.
        const double value = k % 2 == 0 ? std::bit_cast<double>(random())
                                        : digits(random) * std::pow(10.0, exponent(random));
        const std::string shortest = StandardShortest(value);
        if (PortableShortest(value) != shortest ||
            (k % 10 == 0 && PortableScientific(value, 16) != StandardScientific(value, 16))) {
            // Two equal texts in this message mean that the scientific form was the one that
            // differed.
            ADD_FAILURE() << StandardShortest(value) << " written " << PortableShortest(value);
            ++differing;
        }
        // NaNs are left to the edge test, which reads nan and -nan.
        if (k % 10 == 0 && !std::isnan(value))
            ExpectSameReading(shortest);
    }
}

}  // namespace
