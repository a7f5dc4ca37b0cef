#pragma once

#include "Amplitude.h"

#include <vector>

// Change together: the step formula below is written out four times on purpose, and every
// copy must give the same bits in the same order of operations:
//   - LeapfrogPoint here (the straightforward loop and the periodic end points),
//   - the AVX2 and AVX-512 kernels in LeapfrogKernel.cpp,
//   - the independent Python implementation in tests/reference/compare_with_reference.py,
// and the first, potential-free step in CSimulation::InitPacket follows the same neighbours.
// The absorbing layers' damping after the step (sim/AbsorbingLayers.cpp, its straightforward
// and AVX2 loops) has a copy in the same Python file.
//
// The inner loop of one leapfrog step: for every point i in [begin, end), with neighbours
// i - 1 and i + 1,
//   next[i].re = (((((2 im_i) - im_r) - im_l) / dx2) + V_i im_i) s + prev[i].re
//   next[i].im = ((((re_r - (2 re_i)) + re_l) / dx2) - V_i re_i) s + prev[i].im
// with (re, im) taken from the current array. Every implementation gives the same bits.
using LeapfrogKernel = void (*)(const Amplitude* current, const Amplitude* previous,
                                Amplitude* next, const double* potential, double stepFactor,
                                double dx2, int begin, int end);

// One point of the step, with its left and right neighbours l and r.
inline void LeapfrogPoint(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                          double s, double dx2, int i, int l, int r)
{
    n[i].re = (((((2 * c[i].im) - c[r].im) - c[l].im) / dx2) + v[i] * c[i].im) * s + p[i].re;
    n[i].im = ((((c[r].re - (2 * c[i].re)) + c[l].re) / dx2) - v[i] * c[i].re) * s + p[i].im;
}

struct NamedKernel
{
    const char* name;
    LeapfrogKernel kernel;
};

// The loop as written above, one point after the other.
void LeapfrogStraightforward(const Amplitude* current, const Amplitude* previous, Amplitude* next,
                             const double* potential, double stepFactor, double dx2, int begin,
                             int end);

// Every kernel this processor can run, the straightforward one first.
std::vector<NamedKernel> AvailableLeapfrogKernels();

// The fastest kernel this processor can run, chosen once at run time.
LeapfrogKernel FastestLeapfrogKernel();
