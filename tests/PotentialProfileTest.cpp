// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulationTestSupport.h"

#include "sim/Preset.h"
#include "sim/StepTable.h"
#include "sim/Units.h"

#include <vector>

namespace {

// Tests the numbers a simulation is set up with: the step factor chosen by grid size, strength and
// boundary, and the oscillator and barrier potentials. StepFactorFor is called alone with a table
// of cases, the potentials are filled through PresetFor(kind).fillPotential into a plain vector,
// and the last tests run CSimulation::SetUp to see the results arrive there. Where SameBits
// compares, the expected value repeats the arithmetic instead of giving a rounded number.
struct StepFactorCase
{
    double points;
    double strength;
    int boundary;
    double expected;  // bit for bit
    double decimal;   // the rounded decimal a user would quote
};

void PrintTo(const StepFactorCase& c, std::ostream* out)
{
    *out << "J " << c.points << ", strength " << c.strength << ", boundary " << c.boundary;
}

class StepFactorTest : public ::testing::TestWithParam<StepFactorCase>
{
};

// 301 points take the row for 400 and 2001 the row for 3000. Beyond 5000 no row is left and 1e-10
// comes back undivided, even for strength 40. The sign counts: -100 is below 10 and is not
// divided, while 50 with periodic ends gives 1.46e-06 / 10 = 1.46e-07.
TEST_P(StepFactorTest, ChoosesTheFirstRowAtLeastJ)
{
    const StepFactorCase& c = GetParam();
    const double factor = StepFactorFor(c.points, c.strength, c.boundary);
    EXPECT_TRUE(SameBits(c.expected, factor));
    // The quotient may differ from the decimal in its last bits, so this check allows the few
    // units in the last place that EXPECT_DOUBLE_EQ accepts.
    EXPECT_DOUBLE_EQ(c.decimal, factor);
}

// From strength 10 on, the factor is divided by strength/10 (fixed) or strength/5 (periodic).
INSTANTIATE_TEST_SUITE_P(
    Table, StepFactorTest,
    ::testing::Values(
        StepFactorCase{300, 0.0, BoundaryFixed, 2.74e-06, 2.74e-06},
        StepFactorCase{5000, 0.0, BoundaryFixed, 1e-08, 1e-08},
        StepFactorCase{301, 0.0, BoundaryFixed, 1.98e-06, 1.98e-06},
        StepFactorCase{2001, 0.0, BoundaryFixed, 5e-08, 5e-08},
        StepFactorCase{1950, 0.0, BoundaryPeriodic, 1.2e-07, 1.2e-07},
        StepFactorCase{5001, 0.0, BoundaryFixed, 1e-10, 1e-10},
        StepFactorCase{5001, 40.0, BoundaryPeriodic, 1e-10, 1e-10},
        // oscillator, first dialog values (J = 400, K = 10)
        StepFactorCase{400, 10.0, BoundaryFixed, 1.98e-06 / (10.0 / 10.0), 1.98e-06},
        StepFactorCase{400, 10.0, BoundaryPeriodic, 1.98e-06 / (10.0 / 5.0), 9.9e-07},
        StepFactorCase{400, 9.999, BoundaryPeriodic, 1.98e-06, 1.98e-06},
        // barrier: strength 10 V; the first dialog values give V = 0.8
        StepFactorCase{500, 8.0, BoundaryFixed, 1.46e-06, 1.46e-06},
        StepFactorCase{500, 8.0, BoundaryPeriodic, 1.46e-06, 1.46e-06},
        StepFactorCase{500, 50.0, BoundaryFixed, 1.46e-06 / (50.0 / 10.0), 2.92e-07},
        StepFactorCase{500, 50.0, BoundaryPeriodic, 1.46e-06 / (50.0 / 5.0), 1.46e-07},
        StepFactorCase{500, -100.0, BoundaryPeriodic, 1.46e-06, 1.46e-06},
        // drawn potential: always strength 20
        StepFactorCase{300, 20.0, BoundaryPeriodic, 2.74e-06 / (20.0 / 5.0), 6.85e-07},
        StepFactorCase{300, 20.0, BoundaryFixed, 2.74e-06 / (20.0 / 10.0), 1.37e-06}));

TEST(StepFactorTableTest, HoldsTheTwentyOneRowsInOrder)
{
    const StepTableRow expected[] = {
        {300, 2.74e-06}, {400, 1.98e-06}, {500, 1.46e-06}, {600, 1.1e-06},  {700, 8.5e-07},
        {800, 6.8e-07},  {900, 5.5e-07},  {1000, 4.5e-07}, {1100, 3.8e-07}, {1200, 3.2e-07},
        {1300, 2.8e-07}, {1400, 2.4e-07}, {1500, 2.1e-07}, {1600, 1.8e-07}, {1700, 1.6e-07},
        {1800, 1.5e-07}, {1900, 1.3e-07}, {2000, 1.2e-07}, {3000, 5e-08},   {4000, 3e-08},
        {5000, 1e-08}};
    // Checked first because the loop runs to kStepTableSize and indexes the 21 expected rows with
    // it.
    ASSERT_EQ(kStepTableSize, 21);
    for (int row = 0; row < kStepTableSize; ++row) {
        EXPECT_EQ(kStepTable[row].nPoints, expected[row].nPoints) << "row " << row;
        EXPECT_EQ(kStepTable[row].dFactor, expected[row].dFactor) << "row " << row;
    }
}

// The preset's potential at J points, scheme units.
std::vector<double> PresetPotential(PresetKind kind, int points, double strength)
{
    // Filled with -1 so that a point left unwritten shows up: the barrier test expects 0.0 outside
    // the barrier.
    std::vector<double> potential(static_cast<std::size_t>(points), -1.0);
    const SetUpRequest request = SetUpRequest::ForPreset(kind, points, strength, BoundaryFixed);
    PresetFor(kind).fillPotential(request, 1.0 / points, potential.data());
    return potential;
}

TEST(PotentialTest, OscillatorHasItsMinimumAtTheMiddlePoint)
{
    const std::vector<double> potential = PresetPotential(PresetKind::Oscillator, 400, 10.0);
    EXPECT_EQ(potential[200], 0.0);
    // point 0 lies 200 dx = 0.5 from the minimum
    EXPECT_TRUE(SameBits((5 * 320356.0) * 0.25, potential[0]));
    // The right end of the box is not a grid point: point 399 lies 199 steps from the middle and
    // point 0 lies 200, so the curve is lower at 399.
    EXPECT_LT(potential[399], potential[0]);
    EXPECT_TRUE(SameBits(potential[199], potential[201]));
}

TEST(PotentialTest, OscillatorOnAnOddGridIsSymmetricAboutPointHalfJ)
{
    // 301 / 2 is 150 in integers, and points 0 and 300 both lie 150 steps away, so an odd grid is
    // symmetric up to its ends.
    const std::vector<double> potential = PresetPotential(PresetKind::Oscillator, 301, 7.0);
    EXPECT_EQ(potential[150], 0.0);
    for (int d = 1; d <= 150; ++d)
        ASSERT_TRUE(SameBits(potential[150 - d], potential[150 + d])) << "distance " << d;
}

TEST(PotentialTest, BarrierIsAHundredthOfTheBoxWideFromTheMiddle)
{
    struct Case
    {
        int points;
        int first;
        int last;
    };
    // The barrier starts at J / 2 and is J / 100 points wide, both in integers: 399 points give
    // start 199 and width 3, so points 199 to 201.
    for (const Case c : {Case{500, 250, 254}, Case{399, 199, 201}, Case{5000, 2500, 2549},
                         Case{300, 150, 152}}) {
        // -1234.5 in scheme units
        const std::vector<double> barrier =
            PresetPotential(PresetKind::Barrier, c.points, -1234.5 / kEnergyUnit);
        for (int i = 0; i < c.points; ++i) {
            // Dividing by the unit and multiplying again need not return -1234.5 exactly, so the
            // same product is formed here.
            const double expected = (i >= c.first && i <= c.last) ? kEnergyUnit * (-1234.5 / kEnergyUnit) : 0.0;
            ASSERT_TRUE(SameBits(expected, barrier[i]))
                << "J = " << c.points << ", point " << i;
        }
    }
}

TEST(PotentialTest, BothShapesSetTheGridSpacingEvenWhenFlat)
{
    for (const PresetKind kind : {PresetKind::Oscillator, PresetKind::Barrier}) {
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(kind, 700, 0.0, BoundaryFixed));
        EXPECT_TRUE(SameBits(1.0 / 700.0, simulation.Dx()));
        EXPECT_TRUE(SameBits((1.0 / 700.0) * (1.0 / 700.0), simulation.Dx2()));
    }
}

TEST(PotentialSetUpTest, SetUpsPassTheStrengthsTheDialogsPromise)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 5.0, BoundaryPeriodic));  // strength 50 for the step factor
    EXPECT_TRUE(SameBits(1.46e-06 / (50.0 / 5.0), LeapfrogOf(simulation).StepFactor()));
    EXPECT_EQ(simulation.Potential()[250], 320356.0 * 5.0);

    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryPeriodic));
    EXPECT_TRUE(SameBits(1.98e-06 / 2.0, LeapfrogOf(simulation).StepFactor()));
    // Point 0 lies 0.5 to the left of the minimum: 320356 * 10 / 2 = 1601780, and times 0.25 that
    // gives 400445.
    EXPECT_TRUE(SameBits(((320356.0 * 10.0 / 2.0) * -0.5) * -0.5, simulation.Potential()[0]));
}

}  // namespace
