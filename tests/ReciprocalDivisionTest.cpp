// SPDX-License-Identifier: GPL-3.0-or-later
// Division through the reciprocal gives the bits of the division itself, for every grid's dx^2.

#include "sim/ReciprocalDivision.h"
#include "sim/StepTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// A million numerators: random significands at every exponent of the whole range, both signs,
// and the numbers at the edges: zeros, subnormals, the smallest and largest normals, the
// safe range's ends and their neighbours, infinities and NaN.
std::vector<double> Numerators()
{
    std::vector<double> numerators = {0.0,
                                      -0.0,
                                      std::numeric_limits<double>::denorm_min(),
                                      -std::numeric_limits<double>::denorm_min(),
                                      0x1.fffffffffffffp-1023,
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      -std::numeric_limits<double>::quiet_NaN()};
    for (const double edge : {kReciprocalSafeLow, kReciprocalSafeHigh}) {
        for (const double value : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1e308)})
            numerators.insert(numerators.end(), {value, -value});
    }
    std::mt19937_64 generator(20261217);
    while (numerators.size() < 1000000) {
        const std::uint64_t bits = generator();  // sign, exponent and significand all random
        numerators.push_back(std::bit_cast<double>(bits));
    }
    return numerators;
}

TEST(ReciprocalDivisionTest, GivesTheBitsOfTheDivisionForEveryGridsSpacing)
{
    const std::vector<double> numerators = Numerators();
    std::vector<int> grids;
    for (const StepTableRow& row : kStepTable)
        grids.push_back(row.nPoints);
    grids.push_back(100000);
    for (const int points : grids) {
        const double dx = 1.0 / points;
        const double dx2 = dx * dx;  // as the lattice makes it
        const double reciprocal = 1.0 / dx2;
        int differences = 0;
        for (const double a : numerators) {
            const double expected = a / dx2;
            const double actual = DivideByReciprocal(a, dx2, reciprocal);
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(actual) &&
                ++differences <= 3)
                ADD_FAILURE() << "J = " << points << ": " << std::hexfloat << a << " / " << dx2
                              << " = " << expected << ", through the reciprocal " << actual;
        }
        EXPECT_EQ(differences, 0) << "J = " << points;
    }
}

TEST(ReciprocalDivisionTest, TheSafeRangeTakesZeroAndNormalNumbersOnly)
{
    EXPECT_TRUE(ReciprocalIsSafeFor(0.0));
    EXPECT_TRUE(ReciprocalIsSafeFor(-0.0));
    EXPECT_TRUE(ReciprocalIsSafeFor(1.0));
    EXPECT_TRUE(ReciprocalIsSafeFor(-kReciprocalSafeHigh));
    EXPECT_FALSE(ReciprocalIsSafeFor(std::numeric_limits<double>::denorm_min()));
    EXPECT_FALSE(ReciprocalIsSafeFor(std::numeric_limits<double>::max()));
    EXPECT_FALSE(ReciprocalIsSafeFor(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(ReciprocalIsSafeFor(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
