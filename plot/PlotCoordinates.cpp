// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotCoordinates.h"

#include "sim/VectorSupport.h"

#if TAVON_X86_VECTORS
#include <immintrin.h>
#endif

// The vector versions clamp with max(v, -limit) and then min(..., limit): a NaN in the first
// operand of max gives the second, -limit, which is what TruncateToPixel gives for NaN.

namespace {

#if TAVON_X86_VECTORS

// The clamp must come before the conversion: cvttpd yields INT_MIN for anything outside int's
// range, so +infinity would land at the opposite end from kPixelLimit.
__attribute__((target("avx2"))) inline __m128i TruncateToPixels(__m256d value)
{
    const __m256d limit = _mm256_set1_pd(kPixelLimit);
    const __m256d negativeLimit = _mm256_set1_pd(-kPixelLimit);
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(value, negativeLimit), limit));
}

__attribute__((target("avx2"))) void PointXsAvx2(double step, int first, int count, int* xs)
{
    const __m256d factor = _mm256_set1_pd(step);
    const __m256d four = _mm256_set1_pd(4.0);
    // _mm256_set_pd takes the highest lane first, so for first = 512 the lanes hold 512, 513, 514,
    // 515 in memory order.
    __m256d index = _mm256_add_pd(_mm256_set1_pd(first), _mm256_set_pd(3.0, 2.0, 1.0, 0.0));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + k),
                         TruncateToPixels(_mm256_mul_pd(index, factor)));
        // Whole numbers of int size are exact in a double, so repeated adding does not drift and
        // each product equals the one PointX computes.
        index = _mm256_add_pd(index, four);
    }
    // The last zero to three points, which would not fill a vector: with count = 10, eight are
    // done above and two here.
    for (; k < count; ++k)
        xs[k] = TruncateToPixel(static_cast<double>(first + k) * step);
}

__attribute__((target("avx2"))) void PotentialYsAvx2(const PlotGeometry& g, const double* values,
                                                      int count, int* ys)
{
    const __m256d axis = _mm256_set1_pd(g.axisY);
    const __m256d scale = _mm256_set1_pd(g.scaleY);
    const __m256d unit = _mm256_set1_pd(kEnergyUnit);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        // Multiplied first and then divided, as in PotentialY. One precomputed factor scale / unit
        // would round differently and could move a point by a pixel.
        const __m256d scaled = _mm256_div_pd(_mm256_mul_pd(scale, _mm256_loadu_pd(values + k)), unit);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + k),
                         TruncateToPixels(_mm256_sub_pd(axis, scaled)));
    }
    for (; k < count; ++k)
        ys[k] = g.PotentialY(values[k]);
}

__attribute__((target("avx2"))) void DensityYsAvx2(const PlotGeometry& g, const Amplitude* psi,
                                                    int count, int* ys)
{
    const __m256d axis = _mm256_set1_pd(g.axisY);
    const __m256d scale = _mm256_set1_pd(g.scaleY);
    // Reads each Amplitude as two consecutive doubles, re then im, so this loop depends on that
    // layout.
    const auto* samples = reinterpret_cast<const double*>(psi);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256d low = _mm256_loadu_pd(samples + 2 * k);       // points k, k+1
        const __m256d high = _mm256_loadu_pd(samples + 2 * k + 4);  // points k+2, k+3
        // (re re) + (im im) per point, in the order k, k+2, k+1, k+3, then put in order
        const __m256d sums = _mm256_hadd_pd(_mm256_mul_pd(low, low), _mm256_mul_pd(high, high));
        // The selector reads from its low bits as lanes 0, 2, 1, 3, which swaps the middle two
        // sums.
        const __m256d density = _mm256_permute4x64_pd(sums, 0b11011000);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + k),
                         TruncateToPixels(_mm256_sub_pd(axis, _mm256_mul_pd(density, scale))));
    }
    for (; k < count; ++k)
        ys[k] = g.DensityY(psi[k]);
}

bool HasAvx2()
{
    // The processor is asked on the first call only; later calls return the stored answer.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

#endif  // TAVON_X86_VECTORS

}  // namespace

void ComputePointXs(const PlotGeometry& geometry, double step, int first, int count, int* xs)
{
#if TAVON_X86_VECTORS
    // Only the functions marked with the avx2 target contain these instructions, and a processor
    // without them would fault there, so the check has to precede the call.
    if (HasAvx2()) {
        PointXsAvx2(step, first, count, xs);
        return;
    }
#endif
    for (int k = 0; k < count; ++k)
        xs[k] = geometry.PointX(first + k, step);
}

void ComputePotentialYs(const PlotGeometry& geometry, const double* values, int count, int* ys)
{
#if TAVON_X86_VECTORS
    if (HasAvx2()) {
        PotentialYsAvx2(geometry, values, count, ys);
        return;
    }
#endif
    for (int k = 0; k < count; ++k)
        ys[k] = geometry.PotentialY(values[k]);
}

void ComputeDensityYs(const PlotGeometry& geometry, const Amplitude* psi, int count, int* ys)
{
#if TAVON_X86_VECTORS
    if (HasAvx2()) {
        DensityYsAvx2(geometry, psi, count, ys);
        return;
    }
#endif
    for (int k = 0; k < count; ++k)
        ys[k] = geometry.DensityY(psi[k]);
}
