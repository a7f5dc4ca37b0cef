// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulationTestSupport.h"

#include "sim/StabilityBound.h"
#include "sim/Units.h"

#include <cmath>
#include <vector>

namespace {

// A default-constructed simulation has no grid at all: a null Psi() goes with zero points, so a
// caller has to check Empty() before it reads amplitudes.
TEST(SimulationTest, StartsEmpty)
{
    const CSimulation simulation;
    EXPECT_EQ(simulation.Points(), 0);
    EXPECT_TRUE(simulation.Empty());
    EXPECT_EQ(simulation.Boundary(), BoundaryFixed);
    EXPECT_EQ(simulation.StepCount(), 0);
    EXPECT_EQ(simulation.Psi(), nullptr);
}

// One object goes through a small grid, Clear() and a large grid, so both the release and the
// fresh allocation are exercised. The last index is always one below the count here, 399 for 400
// points.
TEST(SimulationTest, ReallocationSetsPointsAndLastIndex)
{
    // Long enough for the larger grid; ForFile takes the point count apart from the pointer, so
    // the same buffer serves the 400-point set-up too.
    const std::vector<double> flat(100000, 0.0);
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForFile(flat.data(), 400, 1e-9, 0.5, BoundaryFixed));
    EXPECT_EQ(simulation.Points(), 400);
    EXPECT_EQ(simulation.Last(), 399);
    simulation.Clear();
    EXPECT_EQ(simulation.Points(), 0);
    EXPECT_EQ(simulation.Psi(), nullptr);
    // The time step shrinks with the grid: on a flat potential the simple limit is 1 / (4 J^2),
    // which is 2.5e-11 for J = 100000, so 1e-12 stays below it.
    simulation.SetUp(SetUpRequest::ForFile(flat.data(), 100000, 1e-12, 0.5, BoundaryFixed));
    EXPECT_EQ(simulation.Points(), 100000);
    EXPECT_EQ(simulation.Last(), 99999);
    const CLeapfrog& leapfrog = LeapfrogOf(simulation);
    // The three time levels need separate buffers: a step writes the new level while it still
    // reads the other two.
    EXPECT_NE(leapfrog.Current(), leapfrog.Previous());
    EXPECT_NE(leapfrog.Current(), leapfrog.Next());
    EXPECT_NE(leapfrog.Previous(), leapfrog.Next());
}

// J = 400 puts point 200 exactly at x0 = 0.5, where the Gaussian is 1 and the phase 283.
TEST(InitPacketTest, GaussianPeaksAtTheStartPoint)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    // The bit comparison below holds only if the point lies exactly on the centre, where the
    // exponent is zero and the phase is 566 * 0.5 = 283. The packet is looked up in Previous()
    // because that level holds t = 0, while Current() is already one step on.
    ASSERT_EQ(200 * simulation.Dx(), 0.5);
    EXPECT_TRUE(SameBits(Amplitude{std::cos(283.0), std::sin(283.0)},
                         LeapfrogOf(simulation).Previous()[200]));
    EXPECT_EQ(simulation.WaveNumber(), 566.0);
}

// The first step is a free Euler step that wraps at the ends for both boundary codes, so the
// first array depends only on the Gaussian and the step factor. Fixed ends then zero the walls.
TEST(InitPacketTest, FirstStepIgnoresPotentialAndBoundary)
{
    constexpr int kPoints = 400;
    // The step factor is twice the time step, so this is dt = 9.9e-07, below the limit of about
    // 1.56e-06 for 400 flat points.
    constexpr double kFactor = 1.98e-06;
    struct Case
    {
        int boundary;
        std::function<double(int)> potential;
    };
    // The two non-zero potentials are huge on purpose: 1e6 * 399 times dt is about 395, so a
    // potential term that leaked into the first step could not hide in rounding.
    const std::vector<Case> cases = {
        {BoundaryPeriodic, [](int) { return 0.0; }},
        {BoundaryFixed, [](int) { return 0.0; }},
        {BoundaryFixed, [](int i) { return 1e6 * i; }},
        {BoundaryPeriodic, [](int i) { return -5e5 * (i % 7); }},
    };
    // x0 = 0.02 puts the packet across the left wall, so the wrap-around matters.
    const std::vector<Amplitude> packet = Gaussian(kPoints, 566.0, 0.02);
    // The reference is the periodic, flat case, whose end points keep their wrapped values; every
    // case is compared with it.
    LeapfrogGrid reference(kPoints, cases[0].boundary, kFactor, cases[0].potential);
    reference.leapfrog.Start(packet.data());
    // Both ends must be non-zero, or the packet would not test the wrap-around and zeroed walls
    // would look the same as untouched ones.
    ASSERT_NE(reference.leapfrog.Current()[0].re, 0.0);
    ASSERT_NE(reference.leapfrog.Current()[kPoints - 1].re, 0.0);

    for (const Case& c : cases) {
        LeapfrogGrid grid(kPoints, c.boundary, kFactor, c.potential);
        grid.leapfrog.Start(packet.data());
        const CLeapfrog& leapfrog = grid.leapfrog;
        // Fixed ends differ from the reference at the two walls by design, so those are left out:
        // 398 points from index 1, against all 400 from index 0 on the ring.
        const int first = (c.boundary == BoundaryFixed) ? 1 : 0;
        const int count = kPoints - 2 * first;
        EXPECT_TRUE(SameArrays(reference.leapfrog.Current() + first, leapfrog.Current() + first,
                               count));
        EXPECT_TRUE(SameArrays(reference.leapfrog.Previous() + first, leapfrog.Previous() + first,
                               count));
        if (c.boundary == BoundaryFixed) {
            // Next() is checked as well, since the rotation makes that buffer the current level
            // after one step.
            for (const Amplitude* psi : {leapfrog.Current(), leapfrog.Previous(), leapfrog.Next()}) {
                EXPECT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[0]));
                EXPECT_TRUE(SameBits(Amplitude{0.0, 0.0}, psi[kPoints - 1]));
            }
        }
    }
}

// A set-up starts the leapfrog from the Gaussian of its options: the previous level holds it,
// bit for bit.
TEST(InitPacketTest, SetUpStartsFromTheGaussian)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryPeriodic));
    EXPECT_TRUE(SameArrays(Gaussian(500, 566.0, 0.25).data(), LeapfrogOf(simulation).Previous(),
                           500));
}

TEST(StepTest, FixedEndsStayZero)
{
    LeapfrogGrid grid(400, BoundaryFixed, 1.98e-06, [](int) { return 0.0; });
    grid.FillWithNoise(7);  // make the interior large next to the walls
    std::vector<Amplitude> current(grid.leapfrog.Current(), grid.leapfrog.Current() + 400);
    std::vector<Amplitude> previous(grid.leapfrog.Previous(), grid.leapfrog.Previous() + 400);
    // Both levels start with zero walls whatever the noise left there, because a leapfrog step
    // builds the new level from the two before it.
    current[0] = current[399] = previous[0] = previous[399] = {0.0, 0.0};
    grid.leapfrog.SetLevels(current.data(), previous.data());
    for (int step = 0; step < 1000; ++step) {
        grid.leapfrog.StepFixed();
        const CLeapfrog& leapfrog = grid.leapfrog;
        // All three buffers are checked after each step, so a wall value written into any of them
        // shows at the step that wrote it.
        for (const Amplitude* psi : {leapfrog.Current(), leapfrog.Previous(), leapfrog.Next()}) {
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
    // Shifts of one and two points carry the left end's neighbours across the seam, 150 is half
    // the ring, and 299 is the same as one point backwards.
    for (const int shift : {1, 2, 150, kPoints - 1}) {
        LeapfrogGrid original(kPoints, BoundaryPeriodic, 2.74e-06, [](int) { return 0.0; });
        LeapfrogGrid shifted(kPoints, BoundaryPeriodic, 2.74e-06, [](int) { return 0.0; });
        original.FillWithNoise(11);
        std::vector<Amplitude> current(kPoints);
        std::vector<Amplitude> previous(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            // Adding kPoints keeps the dividend non-negative, since % in C++ keeps the sign. With
            // shift 2, point 0 comes from 298, point 1 from 299 and point 2 from 0.
            const int from = (i - shift + kPoints) % kPoints;
            current[i] = original.leapfrog.Current()[from];
            previous[i] = original.leapfrog.Previous()[from];
            // The potential has to move with the state, otherwise the two rings would be different
            // problems and the shift would not carry over to the results.
            shifted.potential[i] = original.potential[from];
        }
        shifted.leapfrog.SetLevels(current.data(), previous.data());
        for (int step = 0; step < 5; ++step) {
            original.leapfrog.StepPeriodic();
            shifted.leapfrog.StepPeriodic();
        }
        for (int i = 0; i < kPoints; ++i) {
            const int from = (i - shift + kPoints) % kPoints;
            ASSERT_TRUE(SameBits(original.leapfrog.Current()[from], shifted.leapfrog.Current()[i]))
                << "shift " << shift << ", point " << i;
        }
    }
}

// The pointers are compared, not the values: the current buffer becomes the previous one, the next
// becomes the current, and the previous is reused as the next.
TEST(StepTest, RotatesTheThreeArraysWithoutCopying)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, boundary));
        const CLeapfrog& leapfrog = LeapfrogOf(simulation);
        const Amplitude* const psi = leapfrog.Current();
        const Amplitude* const previous = leapfrog.Previous();
        const Amplitude* const next = leapfrog.Next();

        simulation.Step();
        EXPECT_EQ(leapfrog.Previous(), psi);
        EXPECT_EQ(leapfrog.Current(), next);
        EXPECT_EQ(leapfrog.Next(), previous);
        // Psi() follows the rotation, so a pointer taken before a step no longer points to the
        // current level after it and must be fetched again.
        EXPECT_EQ(simulation.Psi(), leapfrog.Current());

        // Two more steps make three in all, which brings each buffer back to its first role.
        simulation.Step();
        simulation.Step();
        EXPECT_EQ(leapfrog.Current(), psi);
        EXPECT_EQ(leapfrog.Previous(), previous);
        EXPECT_EQ(leapfrog.Next(), next);
    }
}

// Advance() is compared with the same number of steps called by hand, which shows that it picks
// the fixed or the periodic step from the grid's boundary.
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
        advanced.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, c.boundary));
        // The step factor and the potential are taken from the simulation itself, so both sides
        // compute with the same numbers and can be compared bit for bit.
        LeapfrogGrid stepped(500, c.boundary, LeapfrogOf(advanced).StepFactor(),
                             [&](int i) { return advanced.Potential()[i]; });
        stepped.leapfrog.Start(Gaussian(500, 566.0, 0.25).data());
        advanced.Advance(c.stepsPerFrame);
        for (int n = 0; n < c.stepsPerFrame; ++n) {
            if (c.boundary == BoundaryFixed)
                stepped.leapfrog.StepFixed();
            else
                stepped.leapfrog.StepPeriodic();
        }
        EXPECT_TRUE(SameArrays(stepped.leapfrog.Current(), advanced.Psi(), 500))
            << "boundary " << c.boundary << ", " << c.stepsPerFrame << " steps";
        // The previous level must agree too, because the next step depends on both levels.
        EXPECT_TRUE(SameArrays(stepped.leapfrog.Previous(), LeapfrogOf(advanced).Previous(), 500));
    }
}

TEST(StepTest, StepsAreCountedFromTheSetUp)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    EXPECT_EQ(simulation.StepCount(), 0);
    // Starting the leapfrog already takes the first step from t = 0, which StepCount() does not
    // include. Time is therefore (1 + steps) * dt: after 7 + 1 = 8 steps it is 9 dt.
    EXPECT_EQ(simulation.Time(), simulation.TimeStep()) << "the current array holds t = dt";
    simulation.Advance(7);
    simulation.Step();
    EXPECT_EQ(simulation.StepCount(), 8);
    EXPECT_EQ(simulation.Time(), 9.0 * simulation.TimeStep());
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    EXPECT_EQ(simulation.StepCount(), 0) << "a new set-up starts again";
}

TEST(SetUpTest, EachSetUpReplacesTheWholeGrid)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 1000, -2.5, BoundaryPeriodic));
    EXPECT_EQ(simulation.Points(), 1000);
    EXPECT_EQ(simulation.Boundary(), BoundaryPeriodic);
    // The second grid is smaller and differs in preset and boundary, so a size or a boundary left
    // over from the first would show.
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 300, 50.0, BoundaryFixed));
    EXPECT_EQ(simulation.Points(), 300);
    EXPECT_EQ(simulation.Boundary(), BoundaryFixed);
}

TEST(SetUpTest, FilePotentialTakesTheTimeStepAndScalesTheValues)
{
    std::vector<double> values(300, 0.0);
    // Only the two end points are non-zero, which checks the scaling at the first and last index:
    // 1.0 becomes 320356 and -0.5 becomes -160178.
    values[0] = 1.0;
    values[299] = -0.5;
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForFile(values.data(), 300, 7.3e-07, 0.4, BoundaryPeriodic));
    EXPECT_EQ(simulation.Points(), 300);
    EXPECT_TRUE(SameBits(2.0 * 7.3e-07, LeapfrogOf(simulation).StepFactor()));
    EXPECT_TRUE(SameBits(7.3e-07, simulation.TimeStep()));
    // The spacing is 1 / J, not 1 / (J - 1).
    EXPECT_TRUE(SameBits(1.0 / 300.0, simulation.Dx()));
    EXPECT_EQ(simulation.Potential()[0], 320356.0);
    EXPECT_EQ(simulation.Potential()[1], 0.0);
    EXPECT_EQ(simulation.Potential()[299], -160178.0);
    EXPECT_FALSE(simulation.HasDiverged());
}

// An unstable time step is accepted; the amplitudes then grow without bound.
TEST(SetUpTest, UnstableTimeStepDivergesAndIsDetected)
{
    const std::vector<double> values(300, 0.0);
    CSimulation simulation;
    // A step of 1.0 is far above the simple limit for 300 flat points, 1 / (4 * 300^2), about
    // 2.8e-06.
    simulation.SetUp(SetUpRequest::ForFile(values.data(), 300, 1.0, 0.25, BoundaryFixed));
    EXPECT_LT(ComputeStabilityBound(simulation.Grid()).simpleTimeStepLimit, 1.0);
    EXPECT_FALSE(IsStableTimeStep(simulation.Grid(), simulation.TimeStep()));
    // The loop ends at the first step that is seen to diverge; 200 is only a cap, so a missed
    // divergence fails the check below instead of looping forever.
    for (int n = 0; n < 200 && !simulation.HasDiverged(); ++n)
        simulation.Step();
    EXPECT_TRUE(simulation.HasDiverged());
}

// The simple limit is one over the larger of 4 / dx^2 and the well's depth in scheme units. For
// the flat grid that is 1 / 640000, about 1.56e-06.
TEST(SetUpTest, StableTimeStepLimitUsesTheLargerOfWellDepthAndKineticBound)
{
    std::vector<double> values(400, 0.0);
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForFile(values.data(), 400, 1e-7, 0.25, BoundaryFixed));
    EXPECT_DOUBLE_EQ(ComputeStabilityBound(simulation.Grid()).simpleTimeStepLimit, 1.0 / (4.0 * 400 * 400));

    values[10] = -1e6;  // a well deeper than 4/dx^2 in scheme units
    // The depth is now 1e6 * 320356, about 3.2e11, far more than 640000, so it alone sets the
    // limit, near 3.1e-12. The step of 1e-7 lies above that, but set-up accepts it and no step is
    // run here.
    simulation.SetUp(SetUpRequest::ForFile(values.data(), 400, 1e-7, 0.25, BoundaryFixed));
    EXPECT_DOUBLE_EQ(ComputeStabilityBound(simulation.Grid()).simpleTimeStepLimit, 1.0 / (1e6 * kEnergyUnit));
}

}  // namespace
