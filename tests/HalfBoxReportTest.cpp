// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/HalfBoxReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct NumberCase
{
    double value;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << std::hexfloat << c.value << " -> " << c.text;
}

class ReportNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(ReportNumberTest, FormatsTenSignificantDigits)
{
    EXPECT_EQ(FormatReportNumber(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ReportNumberTest,
    ::testing::Values(
        NumberCase{0.0, "0."}, NumberCase{0.5, "0.5"}, NumberCase{12.0, "12."},
        NumberCase{4431.134627518, "4431.134628"}, NumberCase{9.99999999996, "10."},
        NumberCase{1234567890.4, "1234567890"}, NumberCase{9999999999.6, "10000000000"},
        NumberCase{12345678901.0, "1.23456789e+010"}, NumberCase{1e10, "1.e+010"},
        NumberCase{0.05, "5.e-002"}, NumberCase{0.099999999999, "1.e-001"},
        NumberCase{0.0123456789012, "1.23456789e-002"}, NumberCase{2.5e-7, "2.5e-007"},
        // the edges of the fixed form
        NumberCase{0.1, "0.1"}, NumberCase{0.99999999999, "1."}, NumberCase{1.0, "1."},
        NumberCase{999999999.0, "999999999."}, NumberCase{1e9, "1000000000"},
        // Rounding works on the 17-digit expansion: 0.12345678915 lies just below the half
        // way, but its expansion 0.12345678915000000 rounds half up.
        NumberCase{0.12345678915, "0.1234567892"}, NumberCase{1.00000000049, "1."},
        // large, small and subnormal exponents
        NumberCase{1.7976931348623157e308, "1.797693135e+308"},
        NumberCase{4.9406564584124654e-324, "4.940656458e-324"},
        NumberCase{1e-100, "1.e-100"}, NumberCase{123.0e100, "1.23e+102"},
        // a diverged run
        NumberCase{kInf, "inf"}, NumberCase{-kInf, "-inf"},
        NumberCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
        NumberCase{-0.5, "-0.5"}, NumberCase{-0.0, "0."}));

TEST(HalfBoxReportTest, ReportTextHasTwoLabelledLines)
{
    EXPECT_EQ(FormatHalfBoxReport(0.5, 12.0),
              "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:0.5\n"
              "Suma kwadratu modułu funkcji falowej w drugiej połowie pudełka:12.");
}

// A unit amplitude at one point shows which half the point belongs to.
TEST(HalfBoxSumsTest, FirstHalfEndsAtPointHalfJ)
{
    struct Case
    {
        int points;
        int lastOfFirstHalf;
    };
    for (const Case c : {Case{300, 150}, Case{301, 150}, Case{400, 200}}) {
        for (int marked = 0; marked < c.points; ++marked) {
            std::vector<Amplitude> psi(c.points, Amplitude{0.0, 0.0});
            psi[marked] = {0.6, -0.8};
            const HalfBoxSums sums = ComputeHalfBoxSums(c.points, psi.data());
            const bool inFirst = marked <= c.lastOfFirstHalf;
            ASSERT_DOUBLE_EQ(sums.first, inFirst ? 1.0 : 0.0) << c.points << "/" << marked;
            ASSERT_DOUBLE_EQ(sums.second, inFirst ? 0.0 : 1.0) << c.points << "/" << marked;
        }
    }
}

// Each point is added to the running sum in ascending order: 1e16 + 1 rounds back to 1e16,
// so the ones that follow a huge first value vanish, while a descending sum would keep them.
TEST(HalfBoxSumsTest, SumsInAscendingOrder)
{
    std::vector<Amplitude> psi(300, Amplitude{1.0, 0.0});
    psi[0] = {1e8, 0.0};
    psi[151] = {1e8, 0.0};
    const HalfBoxSums sums = ComputeHalfBoxSums(300, psi.data());
    EXPECT_EQ(sums.first, 1e16);
    EXPECT_EQ(sums.second, 1e16);
}

}  // namespace
