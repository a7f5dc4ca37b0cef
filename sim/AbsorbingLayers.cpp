// SPDX-License-Identifier: GPL-3.0-or-later
#include "AbsorbingLayers.h"

void CAbsorbingLayers::Build(int points, double dx, double stepFactor, double waveNumber,
                             double width)
{
    m_width = width;
    m_rates.clear();
    m_stepFactors.clear();
    m_keepFactors.clear();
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
    const double timeStep = stepFactor * 0.5;
    for (const double eta : m_rates) {
        const double c = timeStep * eta;
        const double sb = stepFactor / (1.0 + c);
        const double a = (1.0 - c) / (1.0 + c);
        m_stepFactors.insert(m_stepFactors.end(), {sb, sb});
        m_keepFactors.insert(m_keepFactors.end(), {a, a});
    }
}

double CAbsorbingLayers::Rate(int i) const
{
    return (i < m_leftEnd || i >= m_rightBegin) ? m_rates[Index(i)] : 0.0;
}
