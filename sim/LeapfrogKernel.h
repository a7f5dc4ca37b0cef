// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Amplitude.h"
#include "Hamiltonian.h"

#include <vector>

// Change together: the step formula below is written out four times on purpose, and every
// copy must give the same bits in the same order of operations:
//   - LeapfrogPoint here, through Hamiltonian.h (the straightforward loop and the periodic end
//     points),
//   - the AVX2 and AVX-512 kernels in LeapfrogKernel.cpp, the SIMD128 kernel of WebAssembly in
//     LeapfrogKernelSimd128.cpp,
//   - the independent Python implementation in tests/reference/compare_with_reference.py,
// and the first, potential-free step in CLeapfrog::Start follows the same neighbours.
// The damped step of the absorbing layers (see AbsorbingLayers.h) is written out likewise, in
// DampedLeapfrogPoint, the damped variants of the vector kernels and the Python file.
//
// The inner loop of one leapfrog step: for every point i in [begin, end), with neighbours
// i - 1 and i + 1,
//   next[i].re = (((((2 im_i) - im_r) - im_l) / dx2) + V_i im_i) s + prev[i].re
//   next[i].im = ((((re_r - (2 re_i)) + re_l) / dx2) - V_i re_i) s + prev[i].im
// with (re, im) taken from the current array. Every implementation gives the same bits.
using LeapfrogKernel = void (*)(const Amplitude* current, const Amplitude* previous,
                                Amplitude* next, const double* potential, double stepFactor,
                                double dx2, int begin, int end);

// The step at points inside absorbing layers (see AbsorbingLayers.h): the same bracket, then
//   next[i].re = (bracket_re) sb_i + prev[i].re a_i,   next[i].im likewise,
// in place of "bracket s + prev"; sb and a hold two equal values per point (for re and im),
// from the point begin on.
using DampedLeapfrogKernel = void (*)(const Amplitude* current, const Amplitude* previous,
                                      Amplitude* next, const double* potential, double stepFactor,
                                      double dx2, int begin, int end, const double* sb,
                                      const double* a);

// The bracket -i (H psi)_i of point i with its left and right neighbours l and r: its real
// part is (H im)_i, its imaginary part -(H re)_i (Hamiltonian.h gives the order).
inline Amplitude LeapfrogBracket(const Amplitude* c, const double* v, double dx2, int i, int l,
                                 int r)
{
    return {HamiltonianTerm(c[l].im, c[i].im, c[r].im, v[i], dx2),
            NegatedHamiltonianTerm(c[l].re, c[i].re, c[r].re, v[i], dx2)};
}

// One point of the step.
inline void LeapfrogPoint(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                          double s, double dx2, int i, int l, int r)
{
    const Amplitude bracket = LeapfrogBracket(c, v, dx2, i, l, r);
    n[i].re = bracket.re * s + p[i].re;
    n[i].im = bracket.im * s + p[i].im;
}

// One point of the damped step, with its factors sb (the step factor times b) and a.
inline void DampedLeapfrogPoint(const Amplitude* c, const Amplitude* p, Amplitude* n,
                                const double* v, double dx2, int i, int l, int r, double sb,
                                double a)
{
    const Amplitude bracket = LeapfrogBracket(c, v, dx2, i, l, r);
    n[i].re = bracket.re * sb + p[i].re * a;
    n[i].im = bracket.im * sb + p[i].im * a;
}

struct NamedKernel
{
    const char* name;
    LeapfrogKernel kernel;
    DampedLeapfrogKernel damped;
};

// The loops as written above, one point after the other.
void LeapfrogStraightforward(const Amplitude* current, const Amplitude* previous, Amplitude* next,
                             const double* potential, double stepFactor, double dx2, int begin,
                             int end);
void DampedLeapfrogStraightforward(const Amplitude* current, const Amplitude* previous,
                                   Amplitude* next, const double* potential, double stepFactor,
                                   double dx2, int begin, int end, const double* sb,
                                   const double* a);

// Every kernel this processor can run, the straightforward one first.
std::vector<NamedKernel> AvailableLeapfrogKernels();

// The fastest kernel this processor can run, chosen once at run time.
LeapfrogKernel FastestLeapfrogKernel();
// The damped variant of a kernel of AvailableLeapfrogKernels (the straightforward one's for
// any other).
DampedLeapfrogKernel DampedVariantOf(LeapfrogKernel kernel);
