// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission and reflection from the flows across the scattering region's edges: conserved
// with what is left inside, and final once the packet has left, whenever they are read.

#include "SimulationTestSupport.h"

#include "session/Session.h"
#include "spectrum/SpectralTransmission.h"

#include "sim/InputLimits.h"
#include "sim/LayerReflection.h"
#include "sim/Observables.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/Units.h"
#include "sim/ScatteringRegion.h"
#include "sim/SetUpWarnings.h"
#include "sim/StepLoop.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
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

namespace {

// A lattice of J points with layers of width 0.1 and the given potential, scheme units.
struct TheoryLattice
{
    explicit TheoryLattice(int points) : potential(static_cast<std::size_t>(points), 0.0)
    {
        lattice.points = points;
        lattice.dx = 1.0 / points;
        lattice.dx2 = lattice.dx * lattice.dx;
        lattice.potential = potential.data();
    }
    ScatteringRegion Region() const { return FindScatteringRegion(lattice, 0.1); }

    std::vector<double> potential;
    Lattice lattice;
};

// The textbook's rectangular barrier of height V and width a at energy E = k^2.
double RectangularBarrier(double v, double a, double e)
{
    if (e == v)
        return 1.0 / (1.0 + v * a * a / 4.0);
    if (e > v) {
        const double s = std::sin(std::sqrt(e - v) * a);
        return 1.0 / (1.0 + v * v * s * s / (4.0 * e * (e - v)));
    }
    const double s = std::sinh(std::sqrt(v - e) * a);
    return 1.0 / (1.0 + v * v * s * s / (4.0 * e * (v - e)));
}

TEST(TheoryTest, TheContinuumBarrierIsTheTextbooksFormula)
{
    TheoryLattice grid(5000);
    const double height = 1.0 * kEnergyUnit;
    for (int j = 2500; j < 2550; ++j)
        grid.potential[static_cast<std::size_t>(j)] = height;
    const ScatteringRegion region = grid.Region();
    ASSERT_TRUE(region.scatterer);
    for (const double k : {300.0, 500.0, 566.0, 600.0, 700.0, 1000.0}) {
        const double expected = RectangularBarrier(height, 0.01, k * k);
        EXPECT_NEAR(ContinuumTransmission(grid.lattice, region, k), expected, 1e-12 * expected)
            << "k = " << k;
    }
}

// One site of strength U on the grid: T = 4 sin^2 q / (4 sin^2 q + (U dx^2)^2), exactly.
TEST(TheoryTest, TheGridsTransmissionOfOneSiteIsExact)
{
    TheoryLattice grid(2000);
    const double strength = 3e6;
    grid.potential[1000] = strength;
    const ScatteringRegion region = grid.Region();
    ASSERT_EQ(region.end - region.begin, 1);
    for (const double k : {100.0, 566.0, 1500.0, 5000.0}) {
        const double s = std::sin(k * grid.lattice.dx);
        const double g = strength * grid.lattice.dx2;
        const double expected = 4.0 * s * s / (4.0 * s * s + g * g);
        EXPECT_NEAR(GridTransmission(grid.lattice, region, k), expected, 1e-12) << "k = " << k;
    }
    TheoryLattice flat(2000);
    flat.potential[700] = 0.0;
    EXPECT_FALSE(PacketTransmission(flat.lattice, ScatteringRegion{}, 566.0, 0.005).has_value());
}

// The simulation's T, read once the packet has left, agrees with the plane-wave transmission
// of the grid's own H averaged over the packet's momenta.
TEST(TheoryTest, TheSimulatedTransmissionIsTheGridsTheory)
{
    struct Case
    {
        double height;
        double energy;
    };
    for (const Case c : {Case{0.5, 1.0}, Case{1.0, 1.0}, Case{1.5, 1.0}, Case{1.0, 0.6},
                         Case{1.0, 1.6}}) {
        SCOPED_TRACE(testing::Message() << "V = " << c.height << ", E = " << c.energy);
        PhysicsOptions options;
        options.absorbingWidth = 0.1;
        options.energy = c.energy;
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, c.height,
                                                 BoundaryFixed, options));
        const ScatteringRegion region = FindScatteringRegion(simulation.Grid(), 0.1);
        const auto theory = PacketTransmission(simulation.Grid(), region,
                                               simulation.WaveNumber(), options.Spread());
        ASSERT_TRUE(theory.has_value());
        RunUntilTheLayersHaveIt(simulation);
        const Observables o = ComputeObservables(simulation);
        EXPECT_NEAR(o.transmitted, theory->grid, 2e-5);
        EXPECT_NEAR(theory->continuum, theory->grid, 0.02) << "the lattice's dispersion";
    }
}

}  // namespace

namespace {

// Resonant double barriers and a step of the audit, as 4000-value files (energy units):
// (a) barriers of 3 units, width 0.003, gap 0.02: a resonance near E = 1 about 1.3 wide in k;
// (b) barriers of 5 units, width 0.004, gap 0.015: a resonance about 0.02 wide in k;
// a step to 0.5 at the middle.
struct Scatterer
{
    const char* name;
    std::vector<double> values;  // energy units
};

std::vector<double> DoubleBarrier(double height, double width, double gap)
{
    constexpr int kPoints = 4000;
    std::vector<double> values(kPoints, 0.0);
    const int a = static_cast<int>(std::lround(width * kPoints));
    const int g = static_cast<int>(std::lround(gap * kPoints));
    const int first = kPoints / 2;
    for (int j = 0; j < a; ++j) {
        values[static_cast<std::size_t>(first + j)] = height;
        values[static_cast<std::size_t>(first + a + g + j)] = height;
    }
    return values;
}

std::vector<double> Step(double height)
{
    std::vector<double> values(4000, 0.0);
    std::fill(values.begin() + 2000, values.end(), height);
    return values;
}

std::vector<Scatterer> AuditScatterers()
{
    return {{"double barrier (a)", DoubleBarrier(3.0, 0.003, 0.02)},
            {"double barrier (b)", DoubleBarrier(5.0, 0.004, 0.015)},
            {"step", Step(0.5)}};
}

TheoryLattice InScheme(const std::vector<double>& values)
{
    TheoryLattice grid(static_cast<int>(values.size()));
    for (std::size_t j = 0; j < values.size(); ++j)
        grid.potential[j] = values[j] * kEnergyUnit;
    return grid;
}

// The converged average by brute force: the trapezoid on 200001 momenta over k0 +- 7 sigma,
// 24 nodes across the narrowest resonance.
TheoryTransmission DenseAverage(const TheoryLattice& grid, const ScatteringRegion& region)
{
    const double sigma = 1.0 / std::sqrt(kGaussianSpread);
    constexpr int kNodes = 200001;
    const double h = 14.0 * sigma / (kNodes - 1);
    TheoryTransmission sum;
    double weights = 0.0;
    for (int n = 0; n < kNodes; ++n) {
        const double k = kWaveNumber - 7.0 * sigma + n * h;
        const double w = std::exp(-0.5 * std::pow((k - kWaveNumber) / sigma, 2)) *
                         (n == 0 || n == kNodes - 1 ? 0.5 : 1.0);
        const double q = k * grid.lattice.dx;
        const double gridEnergy =
            region.level + 4.0 / grid.lattice.dx2 * std::pow(std::sin(q / 2.0), 2);
        sum.grid += w * GridTransmissionAt(grid.lattice, region, gridEnergy);
        sum.continuum += w * ContinuumTransmissionAt(grid.lattice, region, region.level + k * k);
        weights += w;
    }
    return {sum.grid / weights, sum.continuum / weights, std::nullopt};
}

// The average converges however narrow the resonance: within 1e-7 of the brute force.
TEST(TheoryTest, TheAverageResolvesResonancesAndSteps)
{
    for (const Scatterer& s : AuditScatterers()) {
        SCOPED_TRACE(s.name);
        const TheoryLattice grid = InScheme(s.values);
        const ScatteringRegion region = grid.Region();
        ASSERT_TRUE(region.scatterer);
        const auto theory = PacketTransmission(grid.lattice, region, kWaveNumber, kGaussianSpread);
        ASSERT_TRUE(theory.has_value());
        const TheoryTransmission converged = DenseAverage(grid, region);
        EXPECT_NEAR(theory->grid, converged.grid, 1e-7);
        EXPECT_NEAR(theory->continuum, converged.continuum, 1e-7);
    }
}

// A bare step between two flat sides: the flux through it, on the grid
// T = 4 sin q sin q' / |exp(i q) - exp(-i q')|^2 with the two sides' lattice momenta, in the
// continuum 4 k k' / (k + k')^2; nothing passes below the step.
TEST(TheoryTest, AStepPassesTheTextbooksFlux)
{
    const TheoryLattice grid = InScheme(Step(0.5));
    const ScatteringRegion region = grid.Region();
    ASSERT_TRUE(region.scatterer);
    EXPECT_EQ(region.begin, 2000);
    EXPECT_EQ(region.end, 2000) << "a bare step has no points between its sides";
    EXPECT_EQ(region.rightLevel, 0.5 * kEnergyUnit);
    const double dx = grid.lattice.dx;
    for (const double k : {450.0, 566.0, 800.0, 1500.0}) {
        SCOPED_TRACE(k);
        const double energy = k * k;
        const double kRight = std::sqrt(energy - region.rightLevel);
        EXPECT_NEAR(ContinuumTransmission(grid.lattice, region, k),
                    4.0 * k * kRight / std::pow(k + kRight, 2), 1e-12);
        const double q = k * dx;
        const double gridEnergy = 4.0 / grid.lattice.dx2 * std::pow(std::sin(q / 2.0), 2);
        const double qRight =
            2.0 * std::asin(std::sqrt((gridEnergy - region.rightLevel) * grid.lattice.dx2 / 4.0));
        const std::complex<double> gap =
            std::exp(std::complex<double>(0.0, q)) - std::exp(std::complex<double>(0.0, -qRight));
        EXPECT_NEAR(GridTransmission(grid.lattice, region, k),
                    4.0 * std::sin(q) * std::sin(qRight) / std::norm(gap), 1e-12);
    }
    // 0.5 energy units is k = 400.2.
    EXPECT_EQ(GridTransmission(grid.lattice, region, 390.0), 0.0) << "below the step";
    EXPECT_EQ(ContinuumTransmission(grid.lattice, region, 390.0), 0.0);
    // The same energy from the right passes the same share.
    TheoryLattice mirrored = InScheme(Step(0.5));
    std::reverse(mirrored.potential.begin(), mirrored.potential.end());
    const ScatteringRegion back = mirrored.Region();
    EXPECT_NEAR(GridTransmissionAt(mirrored.lattice, back, 700.0 * 700.0),
                GridTransmissionAt(grid.lattice, region, 700.0 * 700.0), 1e-13);
}

// The phase that finds resonances rises monotonically with E, and by about pi across the
// narrow resonance of (b), within a few of its widths.
TEST(TheoryTest, ThePhaseTurnsByHalfATurnAcrossAResonance)
{
    const TheoryLattice grid = InScheme(DoubleBarrier(5.0, 0.004, 0.015));
    const ScatteringRegion region = grid.Region();
    double peak = 0.0;
    double atPeak = 0.0;
    for (double k = 400.0; k < 800.0; k += 0.001) {
        const double t = GridTransmission(grid.lattice, region, k);
        if (t > peak) {
            peak = t;
            atPeak = k;
        }
    }
    ASSERT_GT(peak, 0.5) << "a resonance of the double barrier";
    const auto energy = [&](double k) {
        return 4.0 / grid.lattice.dx2 * std::pow(std::sin(k * grid.lattice.dx / 2.0), 2);
    };
    double previous = GridPhase(grid.lattice, region, energy(400.0));
    for (double k = 400.0; k < 800.0; k += 0.01) {
        const double phase = GridPhase(grid.lattice, region, energy(k));
        EXPECT_GE(phase, previous - 1e-9) << "k = " << k;
        previous = phase;
    }
    const double across = GridPhase(grid.lattice, region, energy(atPeak + 0.1)) -
                          GridPhase(grid.lattice, region, energy(atPeak - 0.1));
    EXPECT_NEAR(across, 3.141592653589793, 0.5);
    const double continuumAcross =
        ContinuumPhase(grid.lattice, region, std::pow(atPeak + 2.0, 2)) -
        ContinuumPhase(grid.lattice, region, std::pow(atPeak - 2.0, 2));
    EXPECT_GT(continuumAcross, 2.5) << "the continuum's resonance lies near the grid's";
}

}  // namespace

namespace {

// A set-up of the stop's table: a barrier preset, or one of the audit's files with dt = 1e-8.
struct StopCase
{
    const char* name;
    std::function<SetUpRequest(const PhysicsOptions&)> request;
};

std::vector<StopCase> StopCases(const std::vector<Scatterer>& files)
{
    std::vector<StopCase> cases;
    for (const double height : {0.5, 1.0, 1.5}) {
        cases.push_back({height == 0.5 ? "barrier 0.5" : height == 1.0 ? "barrier 1" : "barrier 1.5",
                         [height](const PhysicsOptions& options) {
                             return SetUpRequest::ForPreset(PresetKind::Barrier, 2000, height,
                                                            BoundaryFixed, options);
                         }});
    }
    for (const Scatterer& file : files) {
        cases.push_back({file.name, [&file](const PhysicsOptions& options) {
                             return SetUpRequest::ForFile(file.values.data(),
                                                          static_cast<int>(file.values.size()),
                                                          1e-8, 0.25, BoundaryFixed, options);
                         }});
    }
    return cases;
}

// The run stops where T and R are settled, at step counts of the set-up alone; T then stays
// within 1e-6 up to twice the time, and agrees with the grid's theory to 2e-5, through a
// resonance (the trapped part of (a) leaks out for about 0.01 time units) and at a step.
TEST(TheoryTest, SettledRunsMeetTheTheoryAndStaySo)
{
    const std::vector<Scatterer> all = AuditScatterers();
    const std::vector<Scatterer> files = {all[0], all[2]};  // (b) needs t of about 0.4
    for (const StopCase& c : StopCases(files)) {
        SCOPED_TRACE(c.name);
        PhysicsOptions options;
        options.absorbingWidth = 0.1;
        CSimulation simulation;
        simulation.SetUp(c.request(options));
        const ScatteringRegion region = FindScatteringRegion(simulation.Grid(), 0.1);
        const auto theory =
            PacketTransmission(simulation.Grid(), region, simulation.WaveNumber(),
                               options.Spread(), simulation.PacketStart());
        ASSERT_TRUE(theory.has_value());
        StepLoopHooks hooks;
        hooks.finished = [&] { return ScatteringSettled(ComputeObservables(simulation)); };
        const std::int64_t steps = RunSteps(simulation, 10'000'000, hooks);
        EXPECT_EQ(steps % StepsPerChunk(simulation.Points()), 0) << "checked at whole chunks";
        const Observables then = ComputeObservables(simulation);
        ASSERT_TRUE(ScatteringSettled(then));
        EXPECT_NEAR(then.transmitted, theory->grid, 2e-5);
        EXPECT_NEAR(then.transmitted + then.reflected + then.inside, 1.0, 1e-9);
        RunSteps(simulation, steps + 1);  // t = (1 + n) dt: twice the time
        const Observables later = ComputeObservables(simulation);
        EXPECT_NEAR(later.transmitted, then.transmitted, 1e-6);
        EXPECT_NEAR(later.reflected, then.reflected, 1e-6);
    }
}

// The stop looks at whole chunks whatever is observed: with observations every step, every
// 37 steps or none, the same step.
TEST(TheoryTest, TheStopDoesNotDependOnObservations)
{
    std::vector<std::int64_t> stops;
    for (const std::int64_t every : {0, 1, 37}) {
        PhysicsOptions options;
        options.absorbingWidth = 0.1;
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed,
                                                 options));
        StepLoopHooks hooks;
        hooks.every = every;
        hooks.observe = [](const CSimulation&) {};
        hooks.finished = [&] { return ScatteringSettled(ComputeObservables(simulation)); };
        stops.push_back(RunSteps(simulation, 1'000'000, hooks));
    }
    EXPECT_EQ(stops[1], stops[0]);
    EXPECT_EQ(stops[2], stops[0]);
}

// A packet that starts inside a layer: the share is told, and the run is not settled while
// what came out of the layer has yet to meet the barrier.
TEST(TheoryTest, APacketStartingInALayerIsNotGoneAtOnce)
{
    PhysicsOptions options;
    options.absorbingWidth = 0.25;
    options.start = 0.1;
    CSimulation simulation;
    simulation.SetUp(
        SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.8, BoundaryFixed, options));
    EXPECT_GT(ShareInAbsorbingLayers(simulation), 0.99);
    EXPECT_FALSE(ScatteringSettled(ComputeObservables(simulation)));

    PhysicsOptions standard;
    standard.absorbingWidth = 0.1;
    CSimulation usual;
    usual.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.8, BoundaryFixed, standard));
    EXPECT_LT(ShareInAbsorbingLayers(usual), kStartInLayers) << "the standard packet's tail";
    EXPECT_GT(ShareInAbsorbingLayers(usual), 1e-6);
}

}  // namespace

// The split operator's own theory: its H's plane waves (the continuum's k^2 on the grid's
// momenta, V at the points) pass the default barrier at J = 1000 as its runs do, to 1e-4 and
// closer as dt -> 0, where the continuum over cells of the same potential is a percent off;
// a region of zero potential passes everything.
TEST(TheoryTest, TheSplitOperatorMeetsItsOwnSpectralTheory)
{
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 1000, 0.8, BoundaryFixed);
    experiment.physics.absorbingWidth = 0.1;
    experiment.scheme = "split-operator";
    experiment.length = {RunLength::Kind::Auto, 0, kRunTimeLimits.highest};
    CSession session;
    session.SetUp(experiment);
    const CSimulation& first = session.Simulation();
    const ScatteringRegion region = FindScatteringRegion(first.Grid(), 0.1);
    const std::optional<double> theory = SpectralPacketTransmission(
        first.Grid(), region, first.WaveNumber(), experiment.physics.Spread(), first.PacketStart());
    ASSERT_TRUE(theory);
    const std::optional<TheoryTransmission> others = PacketTransmission(
        first.Grid(), region, first.WaveNumber(), experiment.physics.Spread(), first.PacketStart());
    EXPECT_GT(std::fabs(others->continuum - *theory), 5e-3) << "the cells' continuum is another theory";
    double previous = HUGE_VAL;
    for (const double step : {4e-7, 2e-7, 1e-7}) {
        experiment.timeStep = step;
        session.SetUp(experiment);
        StepLoopHooks hooks;
        hooks.finished = [&] { return PacketHasLeft(session.Simulation()); };
        session.Run(*session.StepsOfTheRun(), hooks);
        const double off = std::fabs(ComputeObservables(session.Simulation()).transmitted - *theory);
        EXPECT_LT(off, previous) << "closer as dt falls, dt = " << step;
        previous = off;
    }
    EXPECT_LT(previous, 1e-4);

    std::vector<double> flat(1000, 0.0);
    flat[500] = 1e-300;  // a scatterer of one point that scatters nothing
    const Lattice lattice{1000, BoundaryFixed, 1e-3, 1e-6, flat.data()};
    EXPECT_NEAR(*SpectralTransmission(lattice, ScatteringRegion{true, 0.0, 0.0, 500, 501}, 566.0), 1.0, 1e-12);
}

// The layers' own reflection, from the grid's plane waves against the damping: what a run of a
// free packet gets back from a thin layer (its share of sum |psi|^2 in the box once the
// reflection has come back to the middle), and a warning above 1e-4; none from wide layers.
TEST(TheoryTest, TheLayersOwnReflectionIsWhatARunGetsBack)
{
    for (const auto& [width, thin] : {std::pair{0.01, true}, std::pair{0.02, true}, std::pair{0.05, false}}) {
        PhysicsOptions physics;
        physics.absorbingWidth = width;
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.0, BoundaryFixed, physics));
        const double reflection = LayerReflection(simulation.Grid(), simulation.AbsorbingLayers(),
                                                  simulation.WaveNumber(), physics.Spread());
        EXPECT_EQ(simulation.Warnings().layerReflection, reflection);
        EXPECT_EQ(simulation.Warnings().LayersReflect(), thin) << width;
        if (!thin) {
            EXPECT_LT(reflection, 1e-7) << width;
            continue;
        }
        const auto total = [&](int from, int to) {
            double sum = 0.0;
            for (int i = from; i < to; ++i)
                sum += std::norm(std::complex<double>(simulation.Psi()[i].re, simulation.Psi()[i].im));
            return sum;
        };
        const double start = total(0, simulation.Points());
        RunSteps(simulation, static_cast<std::int64_t>(0.0011 / simulation.TimeStep()));
        const int layer = simulation.AbsorbingLayers().LeftEnd();
        const double back = total(layer, simulation.Points() - layer) / start;
        EXPECT_NEAR(reflection / back, 1.0, 0.02) << width << ": " << reflection << " against " << back;
    }
}
