// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeapfrogKernel.h"

// The WebAssembly build's vector kernels (SIMD128: two doubles a vector), built where the
// compiler targets it; the same bits as the straightforward loops.
#if defined(__wasm_simd128__)
#define TAVON_WASM_VECTORS 1
void LeapfrogSimd128(const Amplitude* current, const Amplitude* previous, Amplitude* next,
                     const double* potential, double stepFactor, double dx2, int begin, int end);
void DampedLeapfrogSimd128(const Amplitude* current, const Amplitude* previous, Amplitude* next,
                           const double* potential, double stepFactor, double dx2, int begin,
                           int end, const double* sb, const double* a);
#else
#define TAVON_WASM_VECTORS 0
#endif
