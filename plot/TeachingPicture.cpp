// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingPicture.h"

#include "TeachingScene.h"

#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>

void CTeachingPicture::Reset()
{
    m_density.Reset();
    m_momentumRange.Reset();
    m_momentumDensity.Reset();
}

void CTeachingPicture::Observe(const CSimulation& simulation)
{
    m_density.Observe(LargestDensity(simulation));
    if (!m_bMomentumPanel)
        return;
    const std::vector<MomentumSample>& samples = m_momentum.Compute(simulation);
    double peak = 0.0;
    for (const MomentumSample& sample : samples) {
        if (std::isfinite(sample.density))
            peak = std::max(peak, sample.density);
    }
    // The k axis reaches the largest |k| that holds a thousandth of the peak.
    double reach = 0.0;
    for (const MomentumSample& sample : samples) {
        if (sample.density >= 1e-3 * peak)
            reach = std::max(reach, std::fabs(sample.k));
    }
    m_momentumDensity.Observe(peak);
    m_momentumRange.Observe(reach);
    m_pSamples = &samples;
}

void CTeachingPicture::Draw(QImage& image, const CSimulation& simulation)
{
    image.bits();  // detached before painting, as the curves are written into its pixels
    QPainter painter(&image);
    Draw(painter, image.size(), simulation);
}

void CTeachingPicture::Draw(QPainter& painter, QSize size, const CSimulation& simulation)
{
    Observe(simulation);
    TeachingExtras extras = m_extras;
    MomentumPanel panel;
    if (m_bMomentumPanel) {
        panel.samples = m_pSamples;
        panel.densityTop = m_momentumDensity.Top();
        panel.kHigh = m_momentumRange.Top();
        panel.kLow = -panel.kHigh;
        extras.panel = &panel;
    }
    DrawTeachingScene(painter, size, simulation, m_density.Top(), extras);
}
