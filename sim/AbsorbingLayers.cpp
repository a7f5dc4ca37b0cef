#include "AbsorbingLayers.h"

#include "VectorSupport.h"

#include <algorithm>

#if TAVON_X86_VECTORS
#include <immintrin.h>
#endif

namespace {

void DampStraightforward(double* out, const double* old, const double* scale, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k)
        out[k] = ((out[k] + old[k]) * scale[k]) - old[k];
}

#if TAVON_X86_VECTORS
__attribute__((target("avx2"))) void DampAvx2(double* out, const double* old, const double* scale,
                                              std::size_t count)
{
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256d p = _mm256_loadu_pd(old + k);
        const __m256d sum = _mm256_add_pd(_mm256_loadu_pd(out + k), p);
        _mm256_storeu_pd(out + k, _mm256_sub_pd(_mm256_mul_pd(sum, _mm256_loadu_pd(scale + k)), p));
    }
    DampStraightforward(out + k, old + k, scale + k, count - k);
}
#endif

}  // namespace

void DampLayer(double* out, const double* old, const double* scale, std::size_t count, bool vectors)
{
#if TAVON_X86_VECTORS
    if (vectors) {
        DampAvx2(out, old, scale, count);
        return;
    }
#endif
    (void)vectors;
    DampStraightforward(out, old, scale, count);
}

bool CanDampWithVectors()
{
#if TAVON_X86_VECTORS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

void CAbsorbingLayers::Build(int points, double dx, double timeStep, double waveNumber,
                             double width)
{
    m_width = width;
    m_points = points;
    m_scale.clear();
    m_rates.clear();
    m_leftEnd = 0;
    m_rightBegin = points;
    if (width <= 0.0 || points <= 0)
        return;

    // Depth into a layer, from its inner side: the distance to the nearer end point of the
    // grid, so that the layers mirror each other about the grid's centre.
    const double peak = kStrength * waveNumber * waveNumber;
    const auto rate = [&](double distance) {
        const double depth = (width - distance) / width;
        return depth > 0.0 ? peak * (depth * depth) : 0.0;
    };
    while (m_leftEnd < points / 2 && rate(m_leftEnd * dx) > 0.0)
        ++m_leftEnd;
    while (m_rightBegin > points - points / 2 && rate((points - m_rightBegin) * dx) > 0.0)
        --m_rightBegin;
    for (int i = 0; i < m_leftEnd; ++i)
        m_rates.push_back(rate(i * dx));
    for (int i = m_rightBegin; i < points; ++i)
        m_rates.push_back(rate((points - 1 - i) * dx));
    for (const double eta : m_rates) {
        const double scale = 1.0 / (1.0 + timeStep * eta);
        m_scale.insert(m_scale.end(), {scale, scale});
    }
}

double CAbsorbingLayers::Rate(int i) const
{
    if (i < m_leftEnd)
        return m_rates[static_cast<std::size_t>(i)];
    if (i >= m_rightBegin)
        return m_rates[static_cast<std::size_t>(m_leftEnd + i - m_rightBegin)];
    return 0.0;
}

void CAbsorbingLayers::ApplyRange(Amplitude* next, const Amplitude* previous, int from, int to) const
{
    if (from >= to)
        return;
    const std::size_t first = 2 * static_cast<std::size_t>(from < m_leftEnd ? from : m_leftEnd + (from - m_rightBegin));
    DampLayer(&next[from].re, &previous[from].re, m_scale.data() + first,
              2 * static_cast<std::size_t>(to - from), m_vectors);
}

void CAbsorbingLayers::Apply(Amplitude* next, const Amplitude* previous, int first, int end) const
{
    if (m_rates.empty())
        return;
    ApplyRange(next, previous, first, std::min(m_leftEnd, end));
    ApplyRange(next, previous, std::max(m_rightBegin, first), end);
}
