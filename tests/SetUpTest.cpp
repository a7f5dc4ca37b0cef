// SPDX-License-Identifier: GPL-3.0-or-later
// The preset table, the set-up's warnings and the one step loop.

#include "SimulationTestSupport.h"

#include "sim/Leapfrog.h"
#include "sim/Preset.h"
#include "sim/StabilityBound.h"
#include "sim/StepTable.h"
#include "sim/StepLoop.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A new entry with a default outside its own range, a name tavon-batch cannot find, or a
// time step that diverges at its defaults is caught here, before a user meets it.
TEST(PresetTableTest, EveryPresetIsReachableAndStableAtItsDefaults)
{
    int count = 0;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset, ++count) {
        SCOPED_TRACE(std::string(preset->name));
        EXPECT_EQ(&PresetFor(preset->kind), preset) << "the table is in the order of the kinds";
        EXPECT_EQ(PresetNamed(preset->name), preset);
        const PresetValues& d = preset->defaults;
        EXPECT_TRUE(d.boundary == BoundaryFixed || d.boundary == BoundaryPeriodic);
        EXPECT_TRUE(kStartPointLimits.Contains(d.start));
        if (preset->strength) {
            EXPECT_TRUE(preset->strength->Contains(d.strength));
        }
        if (preset->takesTimeStep) {
            EXPECT_TRUE(kTimeStepLimits.Contains(d.timeStep));
        }
        if (!preset->takesGrid)
            continue;  // a file brings its own grid
        EXPECT_TRUE(kGridPointsLimits.Contains(d.points));
        SetUpRequest request =
            SetUpRequest::ForPreset(preset->kind, d.points, d.strength, d.boundary);
        request.sample = [](int, int) { return 0.0; };  // a flat drawing
        CSimulation simulation;
        simulation.SetUp(request);
        EXPECT_FALSE(simulation.Warnings().unstable) << "dt = " << simulation.TimeStep();
        simulation.Advance(1000);
        EXPECT_FALSE(simulation.HasDiverged());
    }
    EXPECT_EQ(count, kPresetCount);
    EXPECT_EQ(PresetNamed("nothing"), nullptr);
    EXPECT_FALSE(PresetFor(PresetKind::Drawn).inBatch) << "a drawing needs the window's pad";
}

// A well deep enough that the table's step for its height would be unstable gets the step
// of its depth; every barrier the table already makes stable keeps that step, and so its bits.
TEST(PresetTableTest, DeepWellsGetAStableStepAndOthersKeepTheirs)
{
    const Preset& barrier = PresetFor(PresetKind::Barrier);
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        for (const int points : {300, 500, 700, 5000}) {
            SCOPED_TRACE(testing::Message() << "J = " << points << ", boundary " << boundary);
            CSimulation well;
            well.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, points, -10.0, boundary));
            EXPECT_TRUE(IsStableTimeStep(well.Grid(), well.TimeStep()));
            EXPECT_FALSE(well.Warnings().unstable);
            well.Advance(20000);
            EXPECT_FALSE(well.HasDiverged());
        }
        for (const double height : {-2.0, -1.0, 0.8, 1.0, 10.0}) {
            const SetUpRequest request =
                SetUpRequest::ForPreset(PresetKind::Barrier, 500, height, boundary);
            EXPECT_EQ(barrier.StepFactor(request),
                      StepFactorFor(500.0, 10.0 * height, boundary))
                << "V = " << height << ": the table's step, as before";
        }
    }
}

struct WarningCase
{
    const char* name;
    int points;
    double timeStep;
    double spoiled;  // a value put at point 17 of a flat file, energy units
    bool unstable;
    bool finite;
    bool coarse;
};

TEST(SetUpWarningsTest, AreFoundOnceAtTheSetUp)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<WarningCase> cases = {
        {"fine grid, small step", 2000, 1e-8, 0.0, false, true, false},
        {"coarse grid", 500, 1e-8, 0.0, false, true, true},
        {"step above the bound", 2000, 1e-6, 0.0, true, true, false},
        {"potential not finite", 2000, 1e-8, inf, true, false, false},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values(static_cast<std::size_t>(c.points), 0.0);
        values[17] = c.spoiled;
        CSimulation simulation;
        simulation.SetUp(
            SetUpRequest::ForFile(values.data(), c.points, c.timeStep, 0.25, BoundaryFixed));
        const SetUpWarnings& warnings = simulation.Warnings();
        EXPECT_EQ(warnings.unstable, c.unstable);
        EXPECT_EQ(warnings.unstable, !IsStableTimeStep(simulation.Grid(), c.timeStep));
        EXPECT_EQ(warnings.bound.has_value(), c.unstable) << "the bound comes with the warning";
        if (warnings.bound) {
            EXPECT_EQ(warnings.bound->finitePotential, c.finite);
            EXPECT_EQ(warnings.bound->firstNonFinitePoint, c.finite ? -1 : 17);
            if (c.finite) {
                EXPECT_LT(warnings.bound->timeStepLimit, c.timeStep);
            }
        }
        EXPECT_EQ(warnings.CoarseGrid(), c.coarse);
        EXPECT_DOUBLE_EQ(warnings.kdx, 566.0 / c.points);
    }
}

class StepLoopTest : public ::testing::Test
{
protected:
    StepLoopTest() { simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.8, 0)); }

    CSimulation simulation;
};

// The loop gives the bits of plain steps, and the observer sees the start, then every
// `every` steps counted from there, and the last step only when asked.
TEST_F(StepLoopTest, ObservesTheStartAndEveryNthStepWithTheBitsOfPlainSteps)
{
    CSimulation plain;
    plain.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.8, 0));
    std::vector<std::int64_t> seen;
    std::vector<std::int64_t> progress;
    StepLoopHooks hooks;
    hooks.every = 2000;
    hooks.observe = [&](const CSimulation& s) { seen.push_back(s.StepCount()); };
    hooks.progress = [&](std::int64_t done) { progress.push_back(done); };
    EXPECT_EQ(RunSteps(simulation, 9000, hooks), 9000);
    for (int n = 0; n < 9000; ++n)
        plain.Step();
    EXPECT_TRUE(SameArrays(plain.Psi(), simulation.Psi(), 2000));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 2000, 4000, 6000, 8000}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 9000);
    // A chunk is about a million point updates: 500 steps of 2000 points.
    EXPECT_EQ(progress.front(), 500);
    seen.clear();
    hooks.observeLast = true;
    RunSteps(simulation, 9000, hooks);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{9000, 11000, 13000, 15000, 17000, 18000}));
}

// Beyond the cache a chunk of a million point updates is shorter than the leapfrog's pass:
// without an end to look for, the steps go over in whole passes; with one, the loop still
// looks after every chunk, so that where a run ends does not depend on how it is stepped.
TEST(StepLoopPassesTest, WholePassesUnlessTheRunLooksForItsEnd)
{
    CSimulation wide;
    wide.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 200000, 0.8, 0));
    const std::int64_t chunk = StepsPerChunk(200000);
    const std::int64_t pass = wide.Propagator().StepsAPass();
    ASSERT_EQ(chunk, 5);
    ASSERT_EQ(pass, CLeapfrog::kLevelsAPass);
    std::vector<std::int64_t> progress;
    StepLoopHooks hooks;
    hooks.progress = [&](std::int64_t done) { progress.push_back(done); };
    const std::int64_t steps = 2 * pass + 8;
    RunSteps(wide, steps, hooks);
    EXPECT_EQ(progress, (std::vector<std::int64_t>{pass, 2 * pass, steps}));
    progress.clear();
    std::vector<std::int64_t> looked;
    hooks.finished = [&] {
        looked.push_back(wide.StepCount() - steps);
        return wide.StepCount() - steps == 15;
    };
    EXPECT_EQ(RunSteps(wide, steps, hooks), 15);
    EXPECT_EQ(looked, (std::vector<std::int64_t>{0, 5, 10, 15}));
}

TEST_F(StepLoopTest, AStopEndsTheLoopBetweenChunks)
{
    int asked = 0;
    StepLoopHooks hooks;
    hooks.stop = [&] { return ++asked > 3; };
    EXPECT_EQ(RunSteps(simulation, 100000, hooks), 1500) << "three chunks of 500 steps";
    EXPECT_EQ(simulation.StepCount(), 1500);
    EXPECT_EQ(RunSteps(simulation, 0, hooks), 0);
}

}  // namespace
