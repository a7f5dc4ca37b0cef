#include "AbsorbingLayers.h"

#include <algorithm>

void CAbsorbingLayers::Build(int points, double dx, double timeStep, double waveNumber,
                             double width)
{
    m_width = width;
    m_points = points;
    m_factors.clear();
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
        const double c = timeStep * eta;
        m_factors.push_back({(1.0 - c) / (1.0 + c), 1.0 / (1.0 + c)});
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
    const Factors* factors =
        m_factors.data() + (from < m_leftEnd ? from : m_leftEnd + (from - m_rightBegin));
    for (int i = from; i < to; ++i, ++factors) {
        next[i].re = ((next[i].re - previous[i].re) * factors->b) + (previous[i].re * factors->a);
        next[i].im = ((next[i].im - previous[i].im) * factors->b) + (previous[i].im * factors->a);
    }
}

void CAbsorbingLayers::Apply(Amplitude* next, const Amplitude* previous, int first, int end) const
{
    if (m_factors.empty())
        return;
    ApplyRange(next, previous, first, std::min(m_leftEnd, end));
    ApplyRange(next, previous, std::max(m_rightBegin, first), end);
}
