// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers are read and written with a decimal point whatever the user's locale.

#include "io/PotentialFileReader.h"
#include "sim/HalfBoxReport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

namespace {

// Runs each test with both the C and the C++ global locale set to Polish, so number code that
// leans on either one would meet a decimal comma and fail the comparisons.
class PolishLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied into a string at once, because the next setlocale call may overwrite the returned
        // buffer.
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "pl_PL.UTF-8"), nullptr)
            << "the locale pl_PL.UTF-8 is missing; scripts/install-deps.sh test generates it";
        // This constructor throws for an unknown locale name, so the assertion above must come
        // first.
        std::locale::global(std::locale("pl_PL.UTF-8"));
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        std::locale::global(std::locale::classic());
    }

private:
    std::string m_previous;
};

TEST_F(PolishLocaleTest, FileNumeralsUseThePoint)
{
    std::stringbuf source("0.5 2.5e-1 1,5");
    CDoubleArray values(400, 400);
    ReadPotentialStream(source, values);
    // "1,5" adds one value, not 1 and 5.
    ASSERT_EQ(values.GetCount(), 3);
    EXPECT_EQ(values.ElementAt(0), 0.5);
    EXPECT_EQ(values.ElementAt(1), 0.25);
    EXPECT_EQ(values.ElementAt(2), 1.0);  // the comma ends the reading
}

TEST_F(PolishLocaleTest, ReportNumbersUseThePoint)
{
    EXPECT_EQ(FormatReportNumber(4431.134627518), "4431.134628");
    // Three exponent digits, where printf alone gives 2.5e-07.
    EXPECT_EQ(FormatReportNumber(2.5e-7), "2.5e-007");
}

}  // namespace
