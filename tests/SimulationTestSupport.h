#pragma once

// Helpers shared by the simulation tests.

#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>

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

// Prepares a grid by hand, the way the handlers of drawn and file potentials do.
inline void PrepareGrid(CSimulation& simulation, int points, int boundary, double stepFactor,
                        const std::function<double(int)>& potential)
{
    simulation.m_nBoundary = boundary;
    simulation.m_dStepFactor = stepFactor;
    simulation.AllocateArrays(points);
    simulation.m_dDx = 1.0 / points;
    simulation.m_dDx2 = simulation.m_dDx * simulation.m_dDx;
    for (int i = 0; i < points; ++i)
        simulation.m_pPotential[i] = potential(i);
}

// Fills the current and previous arrays and the potential with reproducible noise.
inline void FillWithNoise(CSimulation& simulation, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
    std::uniform_real_distribution<double> potential(-3e5, 3e5);
    for (int i = 0; i < simulation.m_nPoints; ++i) {
        simulation.m_pPsi[i] = {amplitude(generator), amplitude(generator)};
        simulation.m_pPsiPrev[i] = {amplitude(generator), amplitude(generator)};
        simulation.m_pPotential[i] = potential(generator);
    }
}
