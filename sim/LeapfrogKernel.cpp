// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeapfrogKernel.h"

#include "LeapfrogKernelSimd128.h"
#include "ReciprocalDivision.h"
#include "VectorSupport.h"

#include <cstddef>

#if TAVON_X86_VECTORS
#include <immintrin.h>
#endif

// The vector kernels keep the interleaved layout, (re_i, im_i) per point, and give the bits of
// the straightforward loop: each lane performs exactly its scalar operations in the same
// order, and every multiply-add is one whose product is exact (see the note before the AVX2
// kernel). Each kernel comes plain and damped (for points inside absorbing layers);
// the damped one finishes each point with bracket sb + prev a in place of bracket s + prev.

namespace {

template <bool Damped>
void StraightforwardLoop(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                         double s, double dx2, int begin, int end, const double* sb,
                         const double* a)
{
    for (int i = begin; i < end; ++i) {
        if constexpr (Damped) {
            const int k = 2 * (i - begin);
            DampedLeapfrogPoint(c, p, n, v, dx2, i, i - 1, i + 1, sb[k], a[k]);
        } else {
            LeapfrogPoint(c, p, n, v, s, dx2, i, i - 1, i + 1);
        }
    }
}

}  // namespace

void LeapfrogStraightforward(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                             double s, double dx2, int begin, int end)
{
    StraightforwardLoop<false>(c, p, n, v, s, dx2, begin, end, nullptr, nullptr);
}

void DampedLeapfrogStraightforward(const Amplitude* c, const Amplitude* p, Amplitude* n,
                                   const double* v, double s, double dx2, int begin, int end,
                                   const double* sb, const double* a)
{
    StraightforwardLoop<true>(c, p, n, v, s, dx2, begin, end, sb, a);
}

#if TAVON_X86_VECTORS

namespace {

// The vector kernels compute in the stored order, (re_i, im_i) per point: a re lane makes the
// imaginary part of the result from the real parts, an im lane the real part from the
// imaginary parts, and one swap at the end puts each where it belongs. The operations that
// differ between the two lanes of a point are multiply-adds with a factor of +1 or -1:
// x * (+-1) is exact, so fma(x, +-1, y) rounds once, exactly as y + x or y - x would, and
// with the same sign of a zero result (IEEE addition is commutative, x - y is x + (-y)).
//   re lane (the imaginary part):  ((re_r - 2 re_i) + re_l) / dx2 - V re_i
//   im lane (the real part):       ((2 im_i - im_r) - im_l) / dx2 + V im_i
// fmaddsub(a, b, c) is a b - c in even (re) lanes and a b + c in odd (im) lanes. Only
// fmaddsub and fmadd are used: a compiler may rewrite fmsubadd as fmaddsub of a negated c,
// which turns the sign of a NaN. The final "bracket s + prev" stays a multiply and an add.

// Two points of the AVX2 kernel.
template <bool Damped>
__attribute__((target("avx2,fma"))) inline void
LeapfrogPairAvx2(__m256d left, __m256d centre, __m256d right, const double* old, const double* v,
                 __m256d divisor, __m256d factor, double* out, const double* sb, const double* a)
{
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d alternate = _mm256_set_pd(-1.0, 1.0, -1.0, 1.0);
    const __m256d twice = _mm256_add_pd(centre, centre);  // 2 x, exactly
    const __m256d first = _mm256_fmaddsub_pd(right, alternate, twice);
    const __m256d second = _mm256_fmadd_pd(left, alternate, first);
    const __m256d quotient = _mm256_div_pd(second, divisor);
    const __m256d potential =
        _mm256_permute4x64_pd(_mm256_castpd128_pd256(_mm_loadu_pd(v)), 0b01010000);
    const __m256d energy = _mm256_mul_pd(potential, centre);
    const __m256d sum = _mm256_permute_pd(_mm256_fmaddsub_pd(quotient, one, energy), 0b0101);
    if constexpr (Damped) {
        _mm256_storeu_pd(out,
                         _mm256_add_pd(_mm256_mul_pd(sum, _mm256_loadu_pd(sb)),
                                       _mm256_mul_pd(_mm256_loadu_pd(old), _mm256_loadu_pd(a))));
    } else {
        _mm256_storeu_pd(out, _mm256_add_pd(_mm256_mul_pd(sum, factor), _mm256_loadu_pd(old)));
    }
}

template <bool Damped>
__attribute__((target("avx2,fma"))) void
Avx2Loop(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v, double s,
         double dx2, int begin, int end, const double* sb, const double* keep)
{
    const __m256d divisor = _mm256_set1_pd(dx2);
    const __m256d factor = _mm256_set1_pd(s);
    const auto* in = reinterpret_cast<const double*>(c);
    const auto* old = reinterpret_cast<const double*>(p);
    auto* out = reinterpret_cast<double*>(n);
    int i = begin;
    // Each sample is loaded once: a round loads points i ... i + 3 and point i + 4, and the
    // neighbours' pairs straddle two of these (a 128-bit lane from each).
    __m256d before = _mm256_setzero_pd();  // its upper half: point i - 1
    if (i + 4 <= end)
        before = _mm256_insertf128_pd(before, _mm_loadu_pd(in + 2 * i - 2), 1);
    for (; i + 4 <= end; i += 4) {
        const std::ptrdiff_t k = 2 * (i - begin);              // the factors' index of point i
        const __m256d low = _mm256_loadu_pd(in + 2 * i);       // points i, i + 1
        const __m256d high = _mm256_loadu_pd(in + 2 * i + 4);  // points i + 2, i + 3
        const __m256d after = _mm256_castpd128_pd256(_mm_loadu_pd(in + 2 * i + 8));  // i + 4
        const __m256d middle = _mm256_permute2f128_pd(low, high, 0x21);              // i + 1, i + 2
        LeapfrogPairAvx2<Damped>(_mm256_permute2f128_pd(before, low, 0x21), low, middle,
                                 old + 2 * i, v + i, divisor, factor, out + 2 * i,
                                 Damped ? sb + k : nullptr, Damped ? keep + k : nullptr);
        LeapfrogPairAvx2<Damped>(middle, high, _mm256_permute2f128_pd(high, after, 0x21),
                                 old + 2 * i + 4, v + i + 2, divisor, factor, out + 2 * i + 4,
                                 Damped ? sb + k + 4 : nullptr, Damped ? keep + k + 4 : nullptr);
        before = high;
    }
    const std::ptrdiff_t k = 2 * (i - begin);
    StraightforwardLoop<Damped>(c, p, n, v, s, dx2, i, end, Damped ? sb + k : nullptr,
                                Damped ? keep + k : nullptr);
}

void LeapfrogAvx2(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v, double s,
                  double dx2, int begin, int end)
{
    Avx2Loop<false>(c, p, n, v, s, dx2, begin, end, nullptr, nullptr);
}

void DampedLeapfrogAvx2(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                        double s, double dx2, int begin, int end, const double* sb, const double* a)
{
    Avx2Loop<true>(c, p, n, v, s, dx2, begin, end, sb, a);
}

// GCC's AVX-512 headers start some results from an undefined register and then warn about it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// second / dx2 as DivideByReciprocal (ReciprocalDivision.h) gives it: a multiply and two
// multiply-adds, and the division itself only for a vector with a lane outside the safe range.
__attribute__((target("avx512f"))) inline __m512d QuotientByReciprocal(__m512d a, __m512d b,
                                                                       __m512d y)
{
    const __m512d magnitude = _mm512_abs_pd(a);
    const __mmask8 safe =
        _mm512_cmp_pd_mask(magnitude, _mm512_setzero_pd(), _CMP_EQ_OQ) |
        (_mm512_cmp_pd_mask(magnitude, _mm512_set1_pd(kReciprocalSafeLow), _CMP_GE_OQ) &
         _mm512_cmp_pd_mask(magnitude, _mm512_set1_pd(kReciprocalSafeHigh), _CMP_LE_OQ));
    if (safe != 0xFF)
        return _mm512_div_pd(a, b);
    const __m512d q0 = _mm512_mul_pd(a, y);
    const __m512d r = _mm512_fmsub_pd(q0, b, a);  // q0 b - a, exactly
    return _mm512_fnmadd_pd(r, y, q0);            // q0 - r y, rounded once
}

// The four points from one point (two lanes) into low on, continued by high; and from three.
__attribute__((target("avx512f"))) inline __m512d ShiftedByOnePoint(__m512d high, __m512d low)
{
    return _mm512_castsi512_pd(
        _mm512_alignr_epi64(_mm512_castpd_si512(high), _mm512_castpd_si512(low), 2));
}

__attribute__((target("avx512f"))) inline __m512d ShiftedByThreePoints(__m512d high, __m512d low)
{
    return _mm512_castsi512_pd(
        _mm512_alignr_epi64(_mm512_castpd_si512(high), _mm512_castpd_si512(low), 6));
}

template <bool Damped, bool Reciprocal = false>
__attribute__((target("avx512f"))) void
Avx512Loop(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v, double s,
           double dx2, int begin, int end, const double* sb, const double* a)
{
    const __m512d reciprocal = _mm512_set1_pd(1.0 / dx2);
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d alternate = _mm512_set_pd(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    const __m512d divisor = _mm512_set1_pd(dx2);
    const __m512d factor = _mm512_set1_pd(s);
    const __m512i duplicate = _mm512_set_epi64(3, 3, 2, 2, 1, 1, 0, 0);
    const auto* in = reinterpret_cast<const double*>(c);
    const auto* old = reinterpret_cast<const double*>(p);
    auto* out = reinterpret_cast<double*>(n);
    int i = begin;
    // The neighbours come from the vectors of points i - 4 ... i + 7 by shifts across them:
    // each sample is loaded once.
    __m512d centre = _mm512_setzero_pd();
    __m512d left = _mm512_setzero_pd();
    if (i + 4 <= end) {
        centre = _mm512_loadu_pd(in + 2 * i);
        left = _mm512_loadu_pd(in + 2 * i - 2);
    }
    for (; i + 4 <= end; i += 4) {
        // Points i + 4 ... i + 7; only i + 4 at the range's end, where the rest may lie
        // beyond the array.
        const __m512d following = i + 8 <= end ? _mm512_loadu_pd(in + 2 * i + 8)
                                               : _mm512_maskz_loadu_pd(0b00000011, in + 2 * i + 8);
        const __m512d right = ShiftedByOnePoint(following, centre);
        const __m512d twice = _mm512_add_pd(centre, centre);  // 2 x, exactly
        // re: right - twice; im: twice - right
        const __m512d first = _mm512_fmaddsub_pd(right, alternate, twice);
        // re: first + left; im: first - left
        const __m512d second = _mm512_fmadd_pd(left, alternate, first);
        const __m512d quotient = Reciprocal ? QuotientByReciprocal(second, divisor, reciprocal)
                                            : _mm512_div_pd(second, divisor);
        const __m512d potential =
            _mm512_permutexvar_pd(duplicate, _mm512_zextpd256_pd512(_mm256_loadu_pd(v + i)));
        const __m512d energy = _mm512_mul_pd(potential, centre);
        // re: quotient - energy; im: quotient + energy; then each part to its place
        const __m512d sum =
            _mm512_permute_pd(_mm512_fmaddsub_pd(quotient, one, energy), 0b01010101);
        const __m512d previous = _mm512_loadu_pd(old + 2 * i);
        __m512d result;
        if constexpr (Damped) {
            const std::ptrdiff_t k = 2 * (i - begin);
            result = _mm512_add_pd(_mm512_mul_pd(sum, _mm512_loadu_pd(sb + k)),
                                   _mm512_mul_pd(previous, _mm512_loadu_pd(a + k)));
        } else {
            result = _mm512_add_pd(_mm512_mul_pd(sum, factor), previous);
        }
        _mm512_storeu_pd(out + 2 * i, result);
        left = ShiftedByThreePoints(following, centre);
        centre = following;
    }
    const std::ptrdiff_t k = 2 * (i - begin);
    StraightforwardLoop<Damped>(c, p, n, v, s, dx2, i, end, Damped ? sb + k : nullptr,
                                Damped ? a + k : nullptr);
}

#pragma GCC diagnostic pop

void LeapfrogAvx512Reciprocal(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                              double s, double dx2, int begin, int end)
{
    Avx512Loop<false, true>(c, p, n, v, s, dx2, begin, end, nullptr, nullptr);
}

void DampedLeapfrogAvx512Reciprocal(const Amplitude* c, const Amplitude* p, Amplitude* n,
                                    const double* v, double s, double dx2, int begin, int end,
                                    const double* sb, const double* a)
{
    Avx512Loop<true, true>(c, p, n, v, s, dx2, begin, end, sb, a);
}

void LeapfrogAvx512(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v, double s,
                    double dx2, int begin, int end)
{
    Avx512Loop<false>(c, p, n, v, s, dx2, begin, end, nullptr, nullptr);
}

void DampedLeapfrogAvx512(const Amplitude* c, const Amplitude* p, Amplitude* n, const double* v,
                          double s, double dx2, int begin, int end, const double* sb,
                          const double* a)
{
    Avx512Loop<true>(c, p, n, v, s, dx2, begin, end, sb, a);
}

}  // namespace

#endif  // TAVON_X86_VECTORS

std::vector<NamedKernel> AvailableLeapfrogKernels()
{
    std::vector<NamedKernel> kernels = {
        {"straightforward", LeapfrogStraightforward, DampedLeapfrogStraightforward}};
#if TAVON_X86_VECTORS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back({"avx2", LeapfrogAvx2, DampedLeapfrogAvx2});
    if (__builtin_cpu_supports("avx512f")) {
        // Division through the reciprocal is measured beside the division, and kept only
        // where it runs faster: it does not on the AVX2 and AVX-512 machines measured so
        // far (see the README's table), so the program runs the dividing kernel, the last.
        kernels.push_back(
            {"avx512-reciprocal", LeapfrogAvx512Reciprocal, DampedLeapfrogAvx512Reciprocal});
        kernels.push_back({"avx512", LeapfrogAvx512, DampedLeapfrogAvx512});
    }
#endif
#if TAVON_WASM_VECTORS
    kernels.push_back({"simd128", LeapfrogSimd128, DampedLeapfrogSimd128});
#endif
    return kernels;
}

LeapfrogKernel FastestLeapfrogKernel()
{
    static const LeapfrogKernel fastest = AvailableLeapfrogKernels().back().kernel;
    return fastest;
}

DampedLeapfrogKernel DampedVariantOf(LeapfrogKernel kernel)
{
    for (const NamedKernel& named : AvailableLeapfrogKernels()) {
        if (named.kernel == kernel)
            return named.damped;
    }
    return DampedLeapfrogStraightforward;
}
