#include "SimulationTestSupport.h"

#include "sim/StabilityBound.h"
#include "sim/Units.h"

#include <cmath>
#include <vector>

namespace {

TEST(SimulationTest, StartsEmpty)
{
    const CSimulation simulation;
    EXPECT_EQ(simulation.m_nPoints, 0);
    EXPECT_EQ(simulation.m_nBoundary, BoundaryFixed);
    EXPECT_EQ(simulation.m_nStepCount, 0);
}

TEST(SimulationTest, ReallocationSetsPointsAndLastIndex)
{
    CSimulation simulation;
    simulation.AllocateArrays(400);
    EXPECT_EQ(simulation.m_nPoints, 400);
    EXPECT_EQ(simulation.m_nLast, 399);
    simulation.FreeArrays();
    EXPECT_EQ(simulation.m_nPoints, 0);
    simulation.AllocateArrays(100000);
    EXPECT_EQ(simulation.m_nPoints, 100000);
    EXPECT_EQ(simulation.m_nLast, 99999);
    EXPECT_NE(simulation.m_pPsi, simulation.m_pPsiPrev);
    EXPECT_NE(simulation.m_pPsi, simulation.m_pPsiNext);
    EXPECT_NE(simulation.m_pPsiPrev, simulation.m_pPsiNext);
}

// J = 400 puts point 200 exactly at x0 = 0.5, where the Gaussian is 1 and the phase 283.
TEST(InitPacketTest, GaussianPeaksAtTheStartPoint)
{
    CSimulation simulation;
    simulation.SetUpOscillator(400, 10.0, BoundaryFixed);
    ASSERT_EQ(200 * simulation.m_dDx, 0.5);
    EXPECT_TRUE(SameBits(Amplitude{std::cos(283.0), std::sin(283.0)}, simulation.m_pPsiPrev[200]));
    EXPECT_EQ(simulation.m_dWaveNumber, 566.0);
}

// The first step is a free Euler step that wraps at the ends for both boundary codes, so the
// first array depends only on the Gaussian and the step factor. Fixed ends then zero the walls.
TEST(InitPacketTest, FirstStepIgnoresPotentialAndBoundary)
{
    constexpr int kPoints = 400;
    constexpr double kFactor = 1.98e-06;
    struct Case
    {
        int boundary;
        std::function<double(int)> potential;
    };
    const std::vector<Case> cases = {
        {BoundaryPeriodic, [](int) { return 0.0; }},
        {BoundaryFixed, [](int) { return 0.0; }},
        {BoundaryFixed, [](int i) { return 1e6 * i; }},
        {BoundaryPeriodic, [](int i) { return -5e5 * (i % 7); }},
    };
    // x0 = 0.02 puts the packet across the left wall, so the wrap-around matters.
    CSimulation reference;
    PrepareGrid(reference, kPoints, cases[0].boundary, kFactor, cases[0].potential);
    reference.InitPacket(566.0, 0.02);
    ASSERT_NE(reference.m_pPsi[0].re, 0.0);
    ASSERT_NE(reference.m_pPsi[kPoints - 1].re, 0.0);

    for (const Case& c : cases) {
        CSimulation simulation;
        PrepareGrid(simulation, kPoints, c.boundary, kFactor, c.potential);
        simulation.InitPacket(566.0, 0.02);
        const int first = (c.boundary == BoundaryFixed) ? 1 : 0;
        const int count = kPoints - 2 * first;
        EXPECT_TRUE(SameArrays(reference.m_pPsi + first, simulation.m_pPsi + first, count));
        EXPECT_TRUE(SameArrays(reference.m_pPsiPrev + first, simulation.m_pPsiPrev + first, count));
        if (c.boundary == BoundaryFixed) {
            for (const Amplitude* psi : {simulation.m_pPsi, simulation.m_pPsiPrev,
                                         simulation.m_pPsiNext}) {
                EXPECT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[0]));
                EXPECT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[kPoints - 1]));
            }
        }
    }
}

TEST(StepTest, FixedEndsStayZero)
{
    CSimulation simulation;
    simulation.SetUpOscillator(400, 10.0, BoundaryFixed);
    FillWithNoise(simulation, 7);  // make the interior large next to the walls
    simulation.m_pPsi[0] = simulation.m_pPsi[399] = {0.0, 0.0};
    simulation.m_pPsiPrev[0] = simulation.m_pPsiPrev[399] = {0.0, 0.0};
    for (int step = 0; step < 1000; ++step) {
        simulation.StepFixed();
        for (const Amplitude* psi :
             {simulation.m_pPsi, simulation.m_pPsiPrev, simulation.m_pPsiNext}) {
            ASSERT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[0])) << "step " << step;
            ASSERT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[399])) << "step " << step;
        }
    }
}

// With periodic ends the grid is a ring: shifting the whole state along the ring shifts
// the result of every step by the same amount, bit for bit, across both ends.
TEST(StepTest, PeriodicStepCommutesWithShiftAlongTheRing)
{
    constexpr int kPoints = 300;
    for (const int shift : {1, 2, 150, kPoints - 1}) {
        CSimulation original;
        CSimulation shifted;
        PrepareGrid(original, kPoints, BoundaryPeriodic, 2.74e-06, [](int) { return 0.0; });
        PrepareGrid(shifted, kPoints, BoundaryPeriodic, 2.74e-06, [](int) { return 0.0; });
        FillWithNoise(original, 11);
        for (int i = 0; i < kPoints; ++i) {
            const int from = (i - shift + kPoints) % kPoints;
            shifted.m_pPsi[i] = original.m_pPsi[from];
            shifted.m_pPsiPrev[i] = original.m_pPsiPrev[from];
            shifted.m_pPotential[i] = original.m_pPotential[from];
        }
        for (int step = 0; step < 5; ++step) {
            original.StepPeriodic();
            shifted.StepPeriodic();
        }
        for (int i = 0; i < kPoints; ++i) {
            const int from = (i - shift + kPoints) % kPoints;
            ASSERT_TRUE(SameBits(original.m_pPsi[from], shifted.m_pPsi[i]))
                << "shift " << shift << ", point " << i;
        }
    }
}

TEST(StepTest, RotatesTheThreeArraysWithoutCopying)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation simulation;
        simulation.SetUpOscillator(400, 10.0, boundary);
        Amplitude* const psi = simulation.m_pPsi;
        Amplitude* const previous = simulation.m_pPsiPrev;
        Amplitude* const next = simulation.m_pPsiNext;

        simulation.Step();
        EXPECT_EQ(simulation.m_pPsiPrev, psi);
        EXPECT_EQ(simulation.m_pPsi, next);
        EXPECT_EQ(simulation.m_pPsiNext, previous);

        simulation.Step();
        simulation.Step();
        EXPECT_EQ(simulation.m_pPsi, psi);
        EXPECT_EQ(simulation.m_pPsiPrev, previous);
        EXPECT_EQ(simulation.m_pPsiNext, next);
    }
}

TEST(StepTest, AdvanceRunsStepsPerFrameStepsOfTheActiveKind)
{
    struct Case
    {
        int boundary;
        int stepsPerFrame;
    };
    for (const Case c : {Case{BoundaryFixed, 1}, Case{BoundaryPeriodic, 1},
                         Case{BoundaryFixed, 1000}, Case{BoundaryPeriodic, 1000}}) {
        CSimulation advanced;
        CSimulation stepped;
        advanced.SetUpBarrier(500, 0.8, c.boundary);
        stepped.SetUpBarrier(500, 0.8, c.boundary);
        advanced.Advance(c.stepsPerFrame);
        for (int n = 0; n < c.stepsPerFrame; ++n)
            c.boundary == BoundaryFixed ? stepped.StepFixed() : stepped.StepPeriodic();
        EXPECT_TRUE(SameArrays(stepped.m_pPsi, advanced.m_pPsi, 500))
            << "boundary " << c.boundary << ", " << c.stepsPerFrame << " steps";
        EXPECT_TRUE(SameArrays(stepped.m_pPsiPrev, advanced.m_pPsiPrev, 500));
    }
}

TEST(StepTest, StepsAreCountedFromTheSetUp)
{
    CSimulation simulation;
    simulation.SetUpBarrier(500, 0.8, BoundaryFixed);
    EXPECT_EQ(simulation.m_nStepCount, 0);
    EXPECT_EQ(simulation.Time(), simulation.TimeStep()) << "the current array holds t = dt";
    simulation.Advance(7);
    simulation.StepPeriodic();
    EXPECT_EQ(simulation.m_nStepCount, 8);
    EXPECT_EQ(simulation.Time(), 9.0 * simulation.TimeStep());
    simulation.SetUpOscillator(400, 10.0, BoundaryFixed);
    EXPECT_EQ(simulation.m_nStepCount, 0) << "a new set-up starts again";
}

TEST(SetUpTest, EachSetUpReplacesTheWholeGrid)
{
    CSimulation simulation;
    simulation.SetUpBarrier(1000, -2.5, BoundaryPeriodic);
    EXPECT_EQ(simulation.m_nPoints, 1000);
    EXPECT_EQ(simulation.m_nBoundary, BoundaryPeriodic);
    simulation.SetUpOscillator(300, 50.0, BoundaryFixed);
    EXPECT_EQ(simulation.m_nPoints, 300);
    EXPECT_EQ(simulation.m_nBoundary, BoundaryFixed);
}

TEST(SetUpTest, FilePotentialTakesTheTimeStepAndScalesTheValues)
{
    std::vector<double> values(300, 0.0);
    values[0] = 1.0;
    values[299] = -0.5;
    CSimulation simulation;
    simulation.SetUpFilePotential(values.data(), 300, 7.3e-07, 0.4, BoundaryPeriodic);
    EXPECT_EQ(simulation.m_nPoints, 300);
    EXPECT_TRUE(SameBits(2.0 * 7.3e-07, simulation.m_dStepFactor));
    EXPECT_TRUE(SameBits(1.0 / 300.0, simulation.m_dDx));
    EXPECT_EQ(simulation.m_pPotential[0], 320356.0);
    EXPECT_EQ(simulation.m_pPotential[1], 0.0);
    EXPECT_EQ(simulation.m_pPotential[299], -160178.0);
    EXPECT_FALSE(simulation.HasDiverged());
}

// An unstable time step is accepted; the amplitudes then grow without bound.
TEST(SetUpTest, UnstableTimeStepDivergesAndIsDetected)
{
    const std::vector<double> values(300, 0.0);
    CSimulation simulation;
    simulation.SetUpFilePotential(values.data(), 300, 1.0, 0.25, BoundaryFixed);
    EXPECT_LT(ComputeStabilityBound(simulation).simpleTimeStepLimit, 1.0);
    EXPECT_FALSE(IsStableTimeStep(simulation, simulation.TimeStep()));
    for (int n = 0; n < 200 && !simulation.HasDiverged(); ++n)
        simulation.Step();
    EXPECT_TRUE(simulation.HasDiverged());
}

TEST(SetUpTest, StableTimeStepLimitUsesTheLargerOfWellDepthAndKineticBound)
{
    std::vector<double> values(400, 0.0);
    CSimulation simulation;
    simulation.SetUpFilePotential(values.data(), 400, 1e-7, 0.25, BoundaryFixed);
    EXPECT_DOUBLE_EQ(ComputeStabilityBound(simulation).simpleTimeStepLimit, 1.0 / (4.0 * 400 * 400));

    values[10] = -1e6;  // a well deeper than 4/dx^2 in scheme units
    simulation.SetUpFilePotential(values.data(), 400, 1e-7, 0.25, BoundaryFixed);
    EXPECT_DOUBLE_EQ(ComputeStabilityBound(simulation).simpleTimeStepLimit, 1.0 / (1e6 * kEnergyUnit));
}

}  // namespace
