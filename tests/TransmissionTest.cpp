// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission and reflection from the flows across the scattering region's edges: conserved
// with what is left inside, and final once the packet has left, whenever they are read.

#include "SimulationTestSupport.h"

#include "sim/InputLimits.h"
#include "sim/Observables.h"
#include "sim/ScatteringRegion.h"
#include "sim/StepLoop.h"

#include <cmath>
#include <vector>

namespace {

CSimulation& BarrierWithLayers(CSimulation& simulation, int points, double height)
{
    PhysicsOptions options;
    options.absorbingWidth = 0.1;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, points, height, BoundaryFixed,
                                             options));
    return simulation;
}

// Steps until less than 1e-4 of the start total is between the layers; returns the steps.
std::int64_t RunUntilTheLayersHaveIt(CSimulation& simulation)
{
    StepLoopHooks hooks;
    hooks.stop = [&] { return ComputeObservables(simulation).between < kLeftBetweenLayers; };
    return RunSteps(simulation, 2'000'000, hooks);
}

TEST(TransmissionTest, TheBarrierIsTheScatteringRegion)
{
    CSimulation simulation;
    BarrierWithLayers(simulation, 5000, 0.8);
    const ScatteringRegion region = FindScatteringRegion(simulation.Grid(), 0.1);
    EXPECT_TRUE(region.scatterer);
    EXPECT_EQ(region.level, 0.0);
    EXPECT_EQ(region.begin, 2500);
    EXPECT_EQ(region.end, 2550);
    const FlowAccount flow = simulation.Flow();
    EXPECT_EQ(flow.leftBond, 2500);
    EXPECT_EQ(flow.rightBond, 2550);

    CSimulation oscillator;
    PhysicsOptions options;
    options.absorbingWidth = 0.1;
    oscillator.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 1000, 10.0, BoundaryFixed,
                                             options));
    EXPECT_FALSE(FindScatteringRegion(oscillator.Grid(), 0.1).scatterer)
        << "rising on both sides, but not to one level";
}

// T + R + what is inside the scatterer is the start total at every moment, also while the
// layers absorb; once the layers hold all but 1e-4, T and R are final: read then and at
// twice that time they differ by less than 1e-6.
TEST(TransmissionTest, IsConservedAndFinalOnceThePacketHasLeft)
{
    for (const double height : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(height);
        CSimulation simulation;
        BarrierWithLayers(simulation, 2000, height);
        StepLoopHooks hooks;
        hooks.every = 5000;
        hooks.observe = [](const CSimulation& s) {
            const Observables o = ComputeObservables(s);
            ASSERT_TRUE(o.scattering);
            EXPECT_NEAR(o.transmitted + o.reflected + o.inside, 1.0, 1e-6) << "step " << o.step;
            EXPECT_GE(o.absorbed, -1e-12);
        };
        RunSteps(simulation, 20000, hooks);
        const std::int64_t steps = 20000 + RunUntilTheLayersHaveIt(simulation);
        const Observables then = ComputeObservables(simulation);
        ASSERT_LT(then.between, kLeftBetweenLayers);
        EXPECT_GT(then.absorbed, 1.0 - 2e-4);
        // Twice the time: t = (1 + n) dt.
        RunSteps(simulation, steps + 1);
        const Observables later = ComputeObservables(simulation);
        EXPECT_NEAR(later.time, 2.0 * then.time, 1e-15);
        EXPECT_NEAR(later.transmitted, then.transmitted, 1e-6);
        EXPECT_NEAR(later.reflected, then.reflected, 1e-6);
        EXPECT_NEAR(later.transmitted + later.reflected + later.inside, 1.0, 1e-6);
    }
}

// Without layers nothing is tracked; a packet moving left starts with everything on the left.
TEST(TransmissionTest, OnlyWithLayers)
{
    CSimulation plain;
    plain.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 1.0, BoundaryFixed));
    EXPECT_FALSE(ComputeObservables(plain).scattering);
    CSimulation layered;
    BarrierWithLayers(layered, 2000, 1.0);
    const Observables start = ComputeObservables(layered);
    EXPECT_NEAR(start.reflected, 1.0, 1e-6) << "the packet starts left of the barrier";
    EXPECT_NEAR(start.transmitted, 0.0, 1e-12);
}

}  // namespace
