// SPDX-License-Identifier: GPL-3.0-or-later
// The packet's energy, width and direction, absorbing edges and the observables: checked
// against physics and against the original experiments.

#include "SimulationTestSupport.h"

#include "sim/Observables.h"
#include "sim/StabilityBound.h"
#include "sim/Units.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

TEST(PhysicsOptionsTest, DefaultsAreTheOriginalExperiments)
{
    EXPECT_TRUE(SameBits(566.0, PhysicsOptions{}.WaveNumber()));
    EXPECT_TRUE(SameBits(0.005, PhysicsOptions{}.Spread()));
    CSimulation plain;
    CSimulation withOptions;
    plain.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    withOptions.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed, PhysicsOptions{}));
    plain.Advance(100);
    withOptions.Advance(100);
    EXPECT_TRUE(SameArrays(plain.Psi(), withOptions.Psi(), 500));
    EXPECT_TRUE(withOptions.AbsorbingLayers().Empty());
}

TEST(PhysicsOptionsTest, EnergyWidthAndDirectionShapeThePacket)
{
    PhysicsOptions options;
    options.energy = 2.25;
    options.width = 0.05;
    options.direction = -1;
    options.start = 0.6;
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.0, BoundaryPeriodic, options));
    EXPECT_EQ(simulation.WaveNumber(), -566.0 * 1.5);

    // |psi(x, 0)|^2: centred on the start, with the width as its standard deviation.
    double sum = 0.0;
    double first = 0.0;
    double second = 0.0;
    for (int i = 0; i < 5000; ++i) {
        const Amplitude& a = LeapfrogOf(simulation).Previous()[i];
        const double density = a.re * a.re + a.im * a.im;
        const double x = i * simulation.Dx();
        sum += density;
        first += x * density;
        second += x * x * density;
    }
    const double mean = first / sum;
    EXPECT_NEAR(mean, 0.6, 1e-12);
    EXPECT_NEAR(std::sqrt(second / sum - mean * mean), 0.05, 1e-9);

    // A packet moving left: <x> falls.
    const double before = ComputeObservables(simulation).meanX;
    simulation.Advance(2000);
    EXPECT_LT(ComputeObservables(simulation).meanX, before - 0.01);
}

// With a potential symmetric about the grid's centre (J - 1) dx / 2, a packet started to the
// left at the mirror point of a right-moving one stays its mirror image.
TEST(PhysicsOptionsTest, ALeftMovingPacketIsTheMirrorImageOfARightMovingOne)
{
    struct Case
    {
        const char* name;
        bool oscillator;
        int points;
        int boundary;
    };
    for (const Case c : {Case{"free, fixed", false, 1000, BoundaryFixed},
                         Case{"free, periodic", false, 1000, BoundaryPeriodic},
                         Case{"oscillator at odd J, fixed", true, 301, BoundaryFixed},
                         Case{"oscillator at odd J, periodic", true, 301, BoundaryPeriodic}}) {
        const double x0 = 0.3;
        const double mirror = (c.points - 1) * (1.0 / c.points) - x0;
        PhysicsOptions right;
        right.start = x0;
        PhysicsOptions left = right;
        left.direction = -1;
        left.start = mirror;
        CSimulation a;
        CSimulation b;
        if (c.oscillator) {
            a.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, c.points, 5.0, c.boundary, right));
            b.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, c.points, 5.0, c.boundary, left));
        } else {
            a.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, c.points, 0.0, c.boundary, right));
            b.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, c.points, 0.0, c.boundary, left));
        }
        a.Advance(2000);
        b.Advance(2000);
        double largest = 0.0;
        for (int i = 0; i < c.points; ++i) {
            const Amplitude& p = a.Psi()[i];
            const Amplitude& q = b.Psi()[c.points - 1 - i];
            largest = std::max(largest, std::fabs((p.re * p.re + p.im * p.im) - (q.re * q.re + q.im * q.im)));
        }
        EXPECT_LT(largest, 1e-10) << c.name;
    }
}

// The scheme's discrete energy is conserved on a fine grid; on the coarse default grid it is
// the lattice's (2/dx)^2 sin^2(k dx / 2), not k^2.
TEST(ObservablesTest, EnergyIsConservedAndIsTheLatticeEnergy)
{
    CSimulation fine;
    fine.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, BoundaryFixed));
    const double start = ComputeObservables(fine).energy;
    double largest = 0.0;
    for (int n = 0; n < 20; ++n) {
        fine.Advance(1000);
        largest = std::max(largest, std::fabs(ComputeObservables(fine).energy / start - 1.0));
    }
    EXPECT_LT(largest, 1e-6);

    CSimulation coarse;
    coarse.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    const double dx = 1.0 / 500;
    const double lattice = (4.0 / (dx * dx)) * std::pow(std::sin(566.0 * dx / 2.0), 2) / kEnergyUnit;
    EXPECT_NEAR(ComputeObservables(coarse).energy, lattice, 2e-3);
    EXPECT_NEAR(ComputeObservables(coarse).energy, 0.898, 1e-3);
}

TEST(ObservablesTest, KnownStatesGiveKnownValues)
{
    CSimulation simulation;
    PrepareGrid(simulation, 400, BoundaryPeriodic, 2e-7, [](int) { return 0.25 * kEnergyUnit; });
    simulation.Advance(3);
    std::vector<Amplitude> psi(400, Amplitude{0.0, 0.0});
    psi[100] = {0.6, 0.8};  // |psi|^2 = 1 at x = 0.25
    psi[300] = {0.0, 1.0};  // and at x = 0.75
    simulation.ReplaceWaveFunction(psi.data());
    const Observables o = ComputeObservables(simulation);
    EXPECT_EQ(o.step, 3);
    EXPECT_EQ(o.time, 4.0 * 1e-7);
    EXPECT_EQ(o.left, 1.0);
    EXPECT_EQ(o.right, 1.0);
    EXPECT_EQ(o.total, 2.0);
    EXPECT_EQ(o.pLeft, 0.5);
    EXPECT_EQ(o.pRight, 0.5);
    EXPECT_EQ(o.meanX, 0.5);
    // Each lone point: (2 |psi|^2 / dx^2 + V |psi|^2) summed, over the total.
    EXPECT_DOUBLE_EQ(o.energy, (2.0 * 400 * 400 + 0.25 * kEnergyUnit) / kEnergyUnit);
}

// The layers swallow a free packet: what is left in the box after it has run into a layer.
TEST(AbsorbingLayersTest, AFreePacketLeavesTheBox)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        for (const double energy : {0.25, 1.0, 4.0}) {
            PhysicsOptions options;
            options.energy = energy;
            options.start = 0.75;
            options.absorbingWidth = 0.1;
            CSimulation simulation;
            simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.0, boundary, options));
            const double start = ComputeObservables(simulation).total;
            // Into the right layer, to the wall and back out of the layer, at v = 2k.
            const double time = 0.5 / (2.0 * 566.0 * std::sqrt(energy));
            simulation.Advance(static_cast<int>(time / simulation.TimeStep()));
            const double left = ComputeObservables(simulation).total / start;
            EXPECT_LT(left, energy == 1.0 ? 0.005 : 0.02) << "E " << energy << ", boundary " << boundary;
        }
    }
}

// The damping is taken at the average of the old and the new time level: stable wherever the
// scheme itself is, however strong the layer. Taken at the middle level it would grow.
TEST(AbsorbingLayersTest, DampingNeverMakesTheSchemeGrow)
{
    for (const int boundary : {BoundaryFixed, BoundaryPeriodic}) {
        for (const double energy : {1.0, 100.0}) {
            const std::vector<double> flat(300, 0.8);
            CSimulation probe;
            probe.SetUp(SetUpRequest::ForFile(flat.data(), 300, 1e-9, 0.5, boundary));
            const double limit = ComputeStabilityBound(probe.Grid()).timeStepLimit;
            PhysicsOptions options;
            options.energy = energy;
            options.absorbingWidth = 0.25;
            CSimulation simulation;
            simulation.SetUp(SetUpRequest::ForFile(flat.data(), 300, 0.995 * limit, 0.5, boundary, options));
            // Bounded: the second 10000 steps reach no higher than the first.
            double peaks[2] = {0.0, 0.0};
            for (int n = 0; n < 200; ++n) {
                simulation.Advance(100);
                peaks[n / 100] = std::max(peaks[n / 100], ComputeObservables(simulation).total);
            }
            EXPECT_TRUE(std::isfinite(peaks[1])) << "E " << energy;
            EXPECT_LE(peaks[1], peaks[0]) << "E " << energy << ", boundary " << boundary;
        }
    }
}

// Transmission through the barrier with absorbing edges, read where p_right settles after
// the packet has split, against the plane-wave formula averaged over the packet's momenta.
TEST(AbsorbingLayersTest, TransmissionMatchesThePlaneWaveFormula)
{
    const double k0 = 566.0;
    const double sigmaK = 1.0 / (2.0 * std::sqrt(0.00125));  // of the original packet
    const double width = 50.0 / 5000.0;                       // J / 100 points
    const auto planeWave = [&](double k, double height) {
        const double e = k * k;
        const double v = height * k0 * k0;
        const double q = std::sqrt(std::fabs(e - v));
        const double s = e > v ? std::sin(q * width) : std::sinh(q * width);
        return 1.0 / (1.0 + v * v * s * s / (4.0 * e * std::fabs(e - v)));
    };
    for (const double height : {0.5, 0.8, 1.2}) {
        double sum = 0.0;
        double weights = 0.0;
        for (int i = -2000; i <= 2000; ++i) {
            const double k = k0 + i * (8.0 * sigmaK / 2000.0);
            const double weight = std::exp(-(k - k0) * (k - k0) / (2.0 * sigmaK * sigmaK));
            sum += weight * planeWave(k, height);
            weights += weight;
        }
        PhysicsOptions options;
        options.absorbingWidth = 0.1;
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, height, BoundaryFixed, options));
        // The packet from 0.25 has split at the barrier; neither part has reached a layer.
        const double time = 0.42 / (2.0 * k0);
        simulation.Advance(static_cast<int>(time / simulation.TimeStep()));
        EXPECT_NEAR(ComputeObservables(simulation).pRight, sum / weights, 0.02) << "V " << height;
    }
}

}  // namespace
