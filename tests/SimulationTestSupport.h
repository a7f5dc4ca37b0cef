// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the simulation tests.

#include "sim/Leapfrog.h"
#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

inline ::testing::AssertionResult SameBits(double expected, double actual)
{
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hexfloat << "expected " << expected << ", got " << actual;
}

inline ::testing::AssertionResult SameBits(const Amplitude& expected, const Amplitude& actual)
{
    if (SameBits(expected.re, actual.re) && SameBits(expected.im, actual.im))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hexfloat << "expected (" << expected.re << ", " << expected.im << "), got ("
           << actual.re << ", " << actual.im << ")";
}

// Every sample of two arrays of the same length has the same bits.
inline ::testing::AssertionResult SameArrays(const Amplitude* expected, const Amplitude* actual,
                                             int count)
{
    for (int i = 0; i < count; ++i) {
        auto same = SameBits(expected[i], actual[i]);
        if (!same)
            return same << " at point " << i;
    }
    return ::testing::AssertionSuccess();
}

// A leapfrog on a grid made by hand, the way a file potential's set-up makes one, without the
// packet: the levels are set by the test.
struct LeapfrogGrid
{
    LeapfrogGrid(int points, int boundary, double stepFactor,
                 const std::function<double(int)>& potentialAt,
                 LeapfrogKernel kernel = FastestLeapfrogKernel())
        : potential(static_cast<std::size_t>(points)),
          leapfrog(kernel)
    {
        lattice.points = points;
        lattice.boundary = boundary;
        lattice.dx = 1.0 / points;
        lattice.dx2 = lattice.dx * lattice.dx;
        lattice.potential = potential.data();
        for (int i = 0; i < points; ++i)
            potential[static_cast<std::size_t>(i)] = potentialAt(i);
        leapfrog.Prepare(lattice, stepFactor * 0.5);
    }

    // Fills the current and previous levels and the potential with reproducible noise.
    void FillWithNoise(unsigned seed)
    {
        std::mt19937_64 generator(seed);
        std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
        std::uniform_real_distribution<double> value(-3e5, 3e5);
        std::vector<Amplitude> current(potential.size());
        std::vector<Amplitude> previous(potential.size());
        for (std::size_t i = 0; i < potential.size(); ++i) {
            current[i] = {amplitude(generator), amplitude(generator)};
            previous[i] = {amplitude(generator), amplitude(generator)};
            potential[i] = value(generator);
        }
        leapfrog.SetLevels(current.data(), previous.data());
    }

    std::vector<double> potential;
    Lattice lattice;
    CLeapfrog leapfrog;
};

// The leapfrog behind a simulation set up with the default propagator.
inline const CLeapfrog& LeapfrogOf(const CSimulation& simulation)
{
    return dynamic_cast<const CLeapfrog&>(simulation.Propagator());
}

// psi(x, 0) = exp(-(x - x0)^2 / spread) exp(i k x) at x_i = i / J, in the order the set-up
// computes it.
inline std::vector<Amplitude> Gaussian(int points, double waveNumber, double x0,
                                       double spread = 0.005)
{
    std::vector<Amplitude> packet(static_cast<std::size_t>(points));
    const double dx = 1.0 / points;
    for (int i = 0; i < points; ++i) {
        const double x = i * dx;
        const double d = x - x0;
        const double g = std::exp(((-d) * d) / spread);
        packet[static_cast<std::size_t>(i)] = {std::cos(waveNumber * x) * g,
                                               std::sin(waveNumber * x) * g};
    }
    return packet;
}

// A grid made by hand: a file set-up on a flat potential with this step factor and a packet at
// x0, then the given potential (scheme units) in place of the flat one.
inline void PrepareGrid(CSimulation& simulation, int points, int boundary, double stepFactor,
                        const std::function<double(int)>& potentialAt, double x0 = 0.5)
{
    const std::vector<double> flat(static_cast<std::size_t>(points), 0.0);
    simulation.SetUp(SetUpRequest::ForFile(flat.data(), points, stepFactor * 0.5, x0, boundary));
    std::vector<double> potential(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        potential[static_cast<std::size_t>(i)] = potentialAt(i);
    simulation.ReplacePotential(potential.data());
}

// A state made by hand: the potential (scheme units) and the present wave function.
inline void MakeState(CSimulation& simulation, const std::vector<double>& potential,
                      const std::vector<Amplitude>& psi)
{
    const int points = static_cast<int>(psi.size());
    PrepareGrid(simulation, points, BoundaryFixed, 2e-9,
                [&](int i) { return potential[static_cast<std::size_t>(i)]; });
    simulation.ReplaceWaveFunction(psi.data());
}
