// SPDX-License-Identifier: GPL-3.0-or-later
// Every vector kernel gives the bits of the straightforward loop.

#include "SimulationTestSupport.h"

#include "sim/LeapfrogKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Every sample of the three wave-function arrays, compared as bit patterns.
::testing::AssertionResult SameBitsEverywhere(const CSimulation& expected,
                                              const CSimulation& actual)
{
    // The count comes from the expected run alone, so both simulations must have been set up with
    // the same number of points, or the comparison reads past the shorter arrays.
    const int count = expected.Points();
    const CLeapfrog& reference = LeapfrogOf(expected);
    const CLeapfrog& candidate = LeapfrogOf(actual);
    const std::pair<const Amplitude*, const Amplitude*> arrays[] = {
        {reference.Current(), candidate.Current()},
        {reference.Previous(), candidate.Previous()},
        {reference.Next(), candidate.Next()}};
    for (const auto& [a, b] : arrays) {
        // memcmp tells -0.0 from 0.0 and accepts a NaN that has the same bits on both sides, where
        // == would do the opposite in both cases. SameArrays runs only after a mismatch, to build
        // the failure result.
        if (std::memcmp(a, b, sizeof(Amplitude) * static_cast<std::size_t>(count)) != 0)
            return SameArrays(a, b, count);
    }
    return ::testing::AssertionSuccess();
}

// The fixed seed gives the same values on each run, so a failure can be repeated. Neighbouring
// values are unrelated, so a kernel that takes the potential from the wrong point gives different
// bits.
std::vector<double> RandomPotential(int count, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> value(-1.5, 1.5);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& v : values)
        v = value(generator);
    return values;
}

TEST(LeapfrogKernelTest, ThisMachineRunsAVectorKernel)
{
    const std::vector<NamedKernel> kernels = AvailableLeapfrogKernels();
    // Has to be an ASSERT: kernels[0] and kernels.back() below are undefined on an empty list.
    ASSERT_GE(kernels.size(), 1u);
    EXPECT_STREQ(kernels[0].name, "straightforward");
    // The list must end with the fastest kernel. ThreadsGiveTheBitsOfOneThread relies on this
    // order when it takes back().
    EXPECT_EQ(FastestLeapfrogKernel(), kernels.back().kernel);
    // A second entry is demanded only where the processor has both AVX2 and FMA. Elsewhere the
    // straightforward loop alone passes.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        EXPECT_GE(kernels.size(), 2u);
    }
}

struct KernelCase
{
    int points;
    int steps;
    double timeStep;  // 1.0 diverges within a few steps
    // The default lets the rows of the tables leave the physics out.
    PhysicsOptions physics = {};
};

// Absorbing layers (the damped kernels in whole runs), and a narrow packet whose tails hold
// zeros and subnormal numbers.
PhysicsOptions Absorbing()
{
    PhysicsOptions physics;
    physics.absorbingWidth = 0.1;
    return physics;
}

PhysicsOptions Narrow()
{
    PhysicsOptions physics;
    physics.width = 0.004;
    return physics;
}

TEST(LeapfrogKernelTest, VectorKernelsGiveTheBitsOfTheStraightforwardLoop)
{
    // The sizes 300 to 303 leave the remainders 0, 1, 2 and 3 when divided by four, so whatever a
    // vector loop leaves over at the end of a range comes in each of those lengths. Larger grids
    // get fewer steps, which bounds the running time.
    const std::vector<KernelCase> cases = {{300, 4000, 7e-7},
                                           {301, 3000, 7e-7},
                                           {302, 3000, 7e-7},
                                           {303, 3000, 7e-7},
                                           {5000, 1000, 1e-8},
                                           {100000, 200, 1e-11},
                                           {307, 400, 1.0},
                                           {1001, 3000, 1e-7, Absorbing()},
                                           {1002, 3000, 1e-7, Absorbing()},
                                           {4000, 500, 1e-8, Narrow()}};
    // The straightforward entry comes first in the list, so the first round also shows that two
    // runs set up alike end alike.
    for (const NamedKernel& kernel : AvailableLeapfrogKernels()) {
        for (const KernelCase& c : cases) {
            // Seeded with the size: each grid has its own potential, and the same one for every
            // kernel and both boundaries.
            const std::vector<double> potential = RandomPotential(c.points, c.points);
            for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
                CSimulation reference(std::make_unique<CLeapfrog>(LeapfrogStraightforward));
                CSimulation vector(std::make_unique<CLeapfrog>(kernel.kernel));
                for (CSimulation* s : {&reference, &vector})
                    s->SetUp(SetUpRequest::ForFile(potential.data(), c.points, c.timeStep, 0.3,
                                                   boundary, c.physics));
                for (int step = 0; step < c.steps; ++step) {
                    reference.Step();
                    vector.Step();
                }
                // The levels are compared once, after the last step. Each step works from the
                // levels before it, so an early deviation feeds into the later ones. The ASSERT
                // ends the whole test at the first case that differs.
                ASSERT_TRUE(SameBitsEverywhere(reference, vector))
                    << kernel.name << ", J = " << c.points << ", boundary " << boundary;
                // Exact comparison is fine here, since 1.0 is copied from the table and never
                // computed. The check keeps the case honest: if the run stayed finite, infinities
                // and NaNs would silently drop out of the comparison.
                if (c.timeStep == 1.0) {
                    EXPECT_TRUE(reference.HasDiverged()) << "non-finite values are compared too";
                }
                // Narrow() sets the width, so its cases come here. One subnormal real part
                // anywhere on the grid is enough.
                if (c.physics.width) {
                    const Amplitude* psi = reference.Psi();
                    EXPECT_TRUE(std::any_of(psi, psi + c.points, [](const Amplitude& a) {
                        return std::fpclassify(a.re) == FP_SUBNORMAL;
                    })) << "subnormal numbers are compared too";
                }
            }
        }
    }
}

// Two steps a pass, block by block, give the bits of one step at a time: every level, the flow
// account behind T and R, and the step count. Small blocks put the blocks' edges, the ends and
// the layers' edges close together.
struct BlockingCase
{
    int points;
    int block;
    int steps;
    double timeStep;
    PhysicsOptions physics = {};
};

TEST(LeapfrogKernelTest, TwoStepsAPassGiveTheBitsOfOneAtATime)
{
    // The sizes 319, 320 and 321 with a block of 320 lie just below, at and just above one whole
    // block. Odd step counts such as 1001 leave a single step over after the pairs, and 307 points
    // in blocks of 50 leave a last block of 7.
    const BlockingCase cases[] = {{300, 64, 1001, 7e-7},
                                  {301, 64, 1000, 7e-7},
                                  {320, 320, 11, 7e-7},
                                  {319, 320, 12, 7e-7},
                                  {321, 320, 13, 7e-7},
                                  {1000, 128, 2000, 1e-7, Absorbing()},
                                  {999, 97, 2001, 1e-7, Absorbing()},
                                  {4000, 256, 500, 1e-8, Narrow()},
                                  {307, 50, 400, 1.0}};
    for (const NamedKernel& kernel : AvailableLeapfrogKernels()) {
        for (const BlockingCase& c : cases) {
            const std::vector<double> potential = RandomPotential(c.points, c.points + 1);
            for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
                CSimulation oneByOne(std::make_unique<CLeapfrog>(kernel.kernel));
                auto blocked = std::make_unique<CLeapfrog>(kernel.kernel);
                // Blocking is set before the move below, which hands the object to the simulation
                // and leaves this pointer null.
                blocked->SetTemporalBlocking(0, c.block);
                CSimulation paired(std::move(blocked));
                for (CSimulation* s : {&oneByOne, &paired})
                    s->SetUp(SetUpRequest::ForFile(potential.data(), c.points, c.timeStep, 0.3,
                                                   boundary, c.physics));
                for (int step = 0; step < c.steps; ++step)
                    oneByOne.Step();
                // All steps go over in one call, which lets them be taken in pairs; the reference
                // above is advanced by single Step() calls.
                paired.Steps(c.steps);
                ASSERT_TRUE(SameBitsEverywhere(oneByOne, paired))
                    << kernel.name << ", J = " << c.points << ", block " << c.block << ", boundary "
                    << boundary;
                EXPECT_EQ(paired.StepCount(), c.steps);
                const FlowAccount expected = oneByOne.Flow();
                const FlowAccount actual = paired.Flow();
                // Compared as bytes because the case with time step 1.0 diverges: a NaN in the
                // account would fail EXPECT_EQ even against itself.
                EXPECT_EQ(std::memcmp(&expected.left, &actual.left, sizeof(double)), 0);
                EXPECT_EQ(std::memcmp(&expected.right, &actual.right, sizeof(double)), 0);
            }
        }
    }
}

// Threads split each pass of the grid into parts, trapezoids and the seams between them: every
// thread count, and runs that switch between their threads and one as measured, give the three levels, the flow account and the step count of one thread, at
// both ends, with and without layers, with blocks small enough to reach the parts' edges and
// step counts that end in a shorter pass.
TEST(LeapfrogKernelTest, ThreadsGiveTheBitsOfOneThread)
{
    // With 300 points and 8 threads a share is under 38 points, less than the block of 64. The
    // last case has a block of 4096 in a grid of 5000, so the second block is a short one.
    const BlockingCase cases[] = {{300, 64, 301, 7e-7},
                                  {301, 40, 37, 7e-7},
                                  {1000, 128, 403, 1e-7, Absorbing()},
                                  {999, 97, 401, 1e-7, Absorbing()},
                                  {4000, 256, 209, 1e-8, Narrow()},
                                  {5000, 4096, 160, 7e-8}};
    // Copied, not bound to a reference: the list is a temporary that is gone after this statement.
    const NamedKernel kernel = AvailableLeapfrogKernels().back();  // the fastest
    for (const BlockingCase& c : cases) {
        const std::vector<double> potential = RandomPotential(c.points, c.points + 7);
        for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
            // One reference run serves all the thread settings below, which only read it.
            CSimulation oneByOne(std::make_unique<CLeapfrog>(kernel.kernel));
            oneByOne.SetUp(SetUpRequest::ForFile(potential.data(), c.points, c.timeStep, 0.3,
                                                 boundary, c.physics));
            for (int step = 0; step < c.steps; ++step)
                oneByOne.Step();
            // The single thread comes first, so a fault in the blocking alone fails there, before
            // threads are involved.
            const std::pair<int, ThreadUse> uses[] = {{1, ThreadUse::Given},
                                                      {2, ThreadUse::Given},
                                                      {3, ThreadUse::Given},
                                                      {8, ThreadUse::Given},
                                                      {3, ThreadUse::Fastest}};
            for (const auto& [threads, use] : uses) {
                auto threaded = std::make_unique<CLeapfrog>(kernel.kernel);
                threaded->SetTemporalBlocking(0, c.block);
                threaded->SetThreads(threads, use);
                // With no least share, even the small grids here can be split among the threads.
                threaded->SetLeastPointsAThread(0);
                CSimulation run(std::move(threaded));
                run.SetUp(SetUpRequest::ForFile(potential.data(), c.points, c.timeStep, 0.3,
                                                boundary, c.physics));
                // In chunks of every length, as the step loop hands them over.
                for (int done = 0, chunk = 1; done < c.steps; done += chunk, chunk = chunk * 3 + 1)
                    run.Steps(std::min(chunk, c.steps - done));
                ASSERT_TRUE(SameBitsEverywhere(oneByOne, run))
                    << threads << " threads, J = " << c.points << ", block " << c.block
                    << ", boundary " << boundary;
                // The 301 steps of the first case go over as 1, 4, 13, 40, 121 and a last 122, cut
                // down from 364 by the min. The total is right only if every chunk counts exactly
                // its own steps.
                EXPECT_EQ(run.StepCount(), c.steps);
                const FlowAccount expected = oneByOne.Flow();
                const FlowAccount actual = run.Flow();
                EXPECT_EQ(std::memcmp(&expected.left, &actual.left, sizeof(double)), 0) << threads;
                EXPECT_EQ(std::memcmp(&expected.right, &actual.right, sizeof(double)), 0)
                    << threads;
            }
        }
    }
}

// A kernel writes the points of its range and nothing else.
TEST(LeapfrogKernelTest, KernelsWriteOnlyTheirRange)
{
    constexpr int kPoints = 64;
    std::vector<Amplitude> current(kPoints), previous(kPoints);
    std::vector<double> potential(kPoints);
    std::mt19937_64 generator(1);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int i = 0; i < kPoints; ++i) {
        current[i] = {value(generator), value(generator)};
        previous[i] = {value(generator), value(generator)};
        potential[i] = value(generator);
    }
    // Two factors a point, one for the real and one for the imaginary part, always equal within
    // the pair.
    std::vector<double> stepFactors(2 * kPoints);
    std::vector<double> keepFactors(2 * kPoints);
    for (std::size_t k = 0; k < stepFactors.size(); k += 2) {
        const double c = std::fabs(value(generator));
        // c lies between 0 and 1, so the step factor runs from 0.3 down to 0.15 and the keep
        // factor from 1 down to 0. For c = 0.5 they are 0.2 and 1/3; c = 0 would give the undamped
        // step.
        stepFactors[k] = stepFactors[k + 1] = 0.3 / (1.0 + c);
        keepFactors[k] = keepFactors[k + 1] = (1.0 - c) / (1.0 + c);
    }
    // Lies outside the -1 to 1 of the input values, so an input copied to a point outside the
    // range shows up as well.
    const Amplitude sentinel{-7.0, 7.0};
    for (const NamedKernel& kernel : AvailableLeapfrogKernels()) {
        for (int begin = 1; begin < 6; ++begin) {
            // Lengths run from 0 to 12. The empty range must leave the whole array untouched, and
            // the starts 1 to 5 shift the range against any vector alignment.
            for (int end = begin; end < begin + 13; ++end) {
                std::vector<Amplitude> next(kPoints, sentinel);
                std::vector<Amplitude> expected(kPoints, sentinel);
                kernel.kernel(current.data(), previous.data(), next.data(), potential.data(), 0.3,
                              0.01, begin, end);
                LeapfrogStraightforward(current.data(), previous.data(), expected.data(),
                                        potential.data(), 0.3, 0.01, begin, end);
                // Compares all 64 points, not just the range, so a store that spills over either
                // end is caught by the overwritten sentinel.
                ASSERT_TRUE(SameArrays(expected.data(), next.data(), kPoints))
                    << kernel.name << " [" << begin << ", " << end << ")";
                // And damped, as inside absorbing layers.
                kernel.damped(current.data(), previous.data(), next.data(), potential.data(), 0.3,
                              0.01, begin, end, stepFactors.data(), keepFactors.data());
                // Both arrays still hold the undamped results, which were just found equal. The
                // damped calls must overwrite the same range, and the sentinels around it must
                // survive a second time.
                DampedLeapfrogStraightforward(current.data(), previous.data(), expected.data(),
                                              potential.data(), 0.3, 0.01, begin, end,
                                              stepFactors.data(), keepFactors.data());
                ASSERT_TRUE(SameArrays(expected.data(), next.data(), kPoints))
                    << kernel.name << " damped [" << begin << ", " << end << ")";
            }
        }
    }
}

}  // namespace
