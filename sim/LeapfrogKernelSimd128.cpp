// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeapfrogKernelSimd128.h"

#if TAVON_WASM_VECTORS

#include <wasm_simd128.h>

namespace {

// Two points a round, their real parts in one vector and their imaginary parts in another:
// every lane then performs exactly the scalar operations of its point and part, in the same
// order (WebAssembly has no fused multiply-add to change a rounding), and the results are
// interleaved back into (re, im) pairs.
template <bool Damped>
void Simd128Loop(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v, double s,
                 double dx2, int begin, int end, const double* sb, const double* a)
{
    const v128_t divisor = wasm_f64x2_splat(dx2);
    const v128_t factor = wasm_f64x2_splat(s);
    const auto* in = reinterpret_cast<const double*>(c);
    const auto* old = reinterpret_cast<const double*>(p);
    auto* out = reinterpret_cast<double*>(n);
    int i = begin;
    for (; i + 2 <= end; i += 2) {
        const v128_t left = wasm_v128_load(in + 2 * i - 2);    // point i - 1
        const v128_t first = wasm_v128_load(in + 2 * i);       // point i
        const v128_t second = wasm_v128_load(in + 2 * i + 2);  // point i + 1
        const v128_t right = wasm_v128_load(in + 2 * i + 4);   // point i + 2
        const v128_t re = wasm_i64x2_shuffle(first, second, 0, 2);
        const v128_t im = wasm_i64x2_shuffle(first, second, 1, 3);
        const v128_t reLeft = wasm_i64x2_shuffle(left, first, 0, 2);
        const v128_t imLeft = wasm_i64x2_shuffle(left, first, 1, 3);
        const v128_t reRight = wasm_i64x2_shuffle(second, right, 0, 2);
        const v128_t imRight = wasm_i64x2_shuffle(second, right, 1, 3);
        const v128_t potential = wasm_v128_load(v + i);
        // (H im)_i = (((2 im_i - im_r) - im_l) / dx2) + V_i im_i
        const v128_t hIm = wasm_f64x2_add(
            wasm_f64x2_div(wasm_f64x2_sub(wasm_f64x2_sub(wasm_f64x2_add(im, im), imRight), imLeft),
                           divisor),
            wasm_f64x2_mul(potential, im));
        // -(H re)_i = (((re_r - 2 re_i) + re_l) / dx2) - V_i re_i
        const v128_t minusHRe = wasm_f64x2_sub(
            wasm_f64x2_div(wasm_f64x2_add(wasm_f64x2_sub(reRight, wasm_f64x2_add(re, re)), reLeft),
                           divisor),
            wasm_f64x2_mul(potential, re));
        const v128_t bracket[2] = {wasm_i64x2_shuffle(hIm, minusHRe, 0, 2),
                                   wasm_i64x2_shuffle(hIm, minusHRe, 1, 3)};
        for (int k = 0; k < 2; ++k) {
            const double* previous = old + 2 * (i + k);
            v128_t next;
            if constexpr (Damped) {
                const int at = 2 * (i + k - begin);
                next = wasm_f64x2_add(
                    wasm_f64x2_mul(bracket[k], wasm_v128_load(sb + at)),
                    wasm_f64x2_mul(wasm_v128_load(previous), wasm_v128_load(a + at)));
            } else {
                next = wasm_f64x2_add(wasm_f64x2_mul(bracket[k], factor), wasm_v128_load(previous));
            }
            wasm_v128_store(out + 2 * (i + k), next);
        }
    }
    // The last point of an odd count, as the straightforward loop does it.
    if constexpr (Damped)
        DampedLeapfrogStraightforward(c, p, n, v, s, dx2, i, end, sb + 2 * (i - begin),
                                      a + 2 * (i - begin));
    else
        LeapfrogStraightforward(c, p, n, v, s, dx2, i, end);
}

}  // namespace

void LeapfrogSimd128(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                     double s, double dx2, int begin, int end)
{
    Simd128Loop<false>(c, p, n, v, s, dx2, begin, end, nullptr, nullptr);
}

void DampedLeapfrogSimd128(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                           double s, double dx2, int begin, int end, const double* sb,
                           const double* a)
{
    Simd128Loop<true>(c, p, n, v, s, dx2, begin, end, sb, a);
}

#endif  // TAVON_WASM_VECTORS
