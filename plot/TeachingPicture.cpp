// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingPicture.h"

#include "TeachingLevels.h"
#include "TeachingScene.h"
#include "TeachingStyle.h"
#include "WellLevels.h"

#include "sim/InputLimits.h"
#include "sim/Observables.h"
#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>

void CTeachingPicture::Reset()
{
    // What the user chose (the parts, the units, the theory's transmission, the level shares)
    // outlasts a reset; only what was found from the old set-up goes.
    m_bLevelsFound = false;
    m_levels.clear();
    m_wellLevels.clear();
    m_density.Reset();
    m_momentumRange.Reset();
    m_momentumDensity.Reset();
    m_bSetUpSeen = false;
    m_dSetUpMeanEnergy = 0.0;
    m_bAbsorbing = false;
    m_bReachedScatterer = false;
    m_pSamples = nullptr;
}

void CTeachingPicture::Observe(const CSimulation& simulation)
{
    if (Shows(TeachingPart::FollowingScale))
        m_density.Follow(LargestDensity(simulation));
    else
        m_density.Observe(LargestDensity(simulation));
    Follow(simulation);
}

void CTeachingPicture::Follow(const CSimulation& simulation)
{
    m_observables = ComputeObservables(simulation);
    const Observables& o = m_observables;
    // The first state seen after Reset stands for the whole set-up, so Follow or Observe has to
    // run on the start, before the layers take anything.
    if (!m_bSetUpSeen) {
        m_dSetUpMeanEnergy = o.energy;
        m_bSetUpSeen = true;
    }
    // Stays true once set. The lesser of T and R is used so that a packet lying wholly on one
    // side, which has one of them near 1, does not count as arrived: shares of 0, 1 and 0 inside
    // give 0, while 0.002 inside is enough.
    m_bReachedScatterer = m_bReachedScatterer ||
                          (o.scattering && o.inside + std::min(o.transmitted, o.reflected) > kReachedTheScatterer);
    // Also stays true once set. From then on the momentum transform is not run again, so
    // m_pSamples keeps showing the last distribution from before the absorption.
    m_bAbsorbing = m_bAbsorbing || (o.scattering && o.absorbed > kAbsorptionBegun);
    if (m_bAbsorbing || !ShowsMomentumPanel())
        return;  // the whole packet's distribution stays
    const std::vector<MomentumSample>& samples = m_momentum.Compute(simulation);
    double peak = 0.0;
    for (const MomentumSample& sample : samples) {
        // An infinite density would otherwise become the peak and spoil the panel's scale.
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

void CTeachingPicture::SetLevels(std::vector<LevelMark> levels)
{
    // Set for an empty list too, so that a potential without levels is not searched again at each
    // picture.
    m_bLevelsFound = true;
    m_levels = std::move(levels);
    m_wellLevels.clear();  // made from them at the next picture
}

void CTeachingPicture::ExpectLevels()
{
    // An empty list counts as found, which keeps Draw from starting the search itself; a later
    // SetLevels brings the real levels.
    SetLevels({});
}

std::optional<int> CTeachingPicture::WellLevelAt(QSize size, QPointF point,
                                                 const CSimulation& simulation) const
{
    // The well's levels are filled in by Draw, so there is nothing to hit before the first picture
    // that shows them.
    if (!Shows(TeachingPart::WellLevels) || m_wellLevels.empty() || simulation.Points() < 2)
        return std::nullopt;
    // The area and the axis must be made just as for the drawing, or the lines would be hit beside
    // where they are seen.
    const QRectF area = TeachingPlotArea(size.width(), size.height(), ShowsMomentumPanel(),
                                         Shows(TeachingPart::LargeType));
    const Axis energy = WellLevelsAxis(m_dPotentialBottom, m_wellLevels, area);
    // Half the lines' spacing, but no less than a few pixels to aim at.
    const double spacing = m_wellLevels.size() > 1
                               ? std::fabs(energy.Y(m_wellLevels[0].energy) -
                                           energy.Y(m_wellLevels[1].energy))
                               : area.height();
    const double tolerance =
        std::max(4.0, std::min(spacing / 2.0,
                              1.0 * TextSize(size.height(), Shows(TeachingPart::LargeType),
                                             ShowsMomentumPanel())));
    // The leading colons call the free function; without them the name would mean this method.
    return ::WellLevelAt(point, area, energy, simulation, m_wellLevels, tolerance);
}

void CTeachingPicture::Draw(QImage& image, const CSimulation& simulation)
{
    image.bits();  // detached before painting, as the curves are written into its pixels
    QPainter painter(&image);
    Draw(painter, image.size(), simulation);
}

void CTeachingPicture::Draw(QPainter& painter, QSize size, const CSimulation& simulation)
{
    // Has to come first, as the scales, the samples and the flags read below are those of this
    // state.
    Observe(simulation);
    // A copy, so that the pointers set for this picture, one of them to a local, do not stay in
    // m_extras.
    TeachingExtras extras = m_extras;
    extras.logDensity = Shows(TeachingPart::LogDensity);
    // Re psi and Im psi are drawn on the scale of |psi|, which a logarithmic axis is not.
    extras.realAndImaginary = ShowsRealAndImaginary() && !extras.logDensity;
    extras.phaseColours = ShowsPhaseColours();
    extras.largeType = Shows(TeachingPart::LargeType);
    extras.observables = &m_observables;  // those Observe just found
    extras.reachedScatterer = m_bReachedScatterer;
    if (m_bAbsorbing) {
        extras.meanEnergy = m_dSetUpMeanEnergy;
        extras.wholePacket = true;
    }
    if (ShowsEnergyLevels() || Shows(TeachingPart::WellLevels)) {
        if (!m_bLevelsFound)
            SetLevels(FindTeachingLevels(simulation, ComputeObservables(simulation).energy));
        if (ShowsEnergyLevels())
            extras.levels = &m_levels;
    }
    if (Shows(TeachingPart::WellLevels)) {
        if (m_wellLevels.empty()) {  // once a set-up: the potential stays
            m_wellLevels.assign(m_levels.begin(),
                                m_levels.begin() + std::min<std::ptrdiff_t>(
                                                       kWellLevels, static_cast<std::ptrdiff_t>(m_levels.size())));
            // The spans are added to copies, so the levels marked on the energy axis stay as they
            // were found.
            for (LevelMark& level : m_wellLevels)
                level.spans = ClassicallyAllowed(simulation, level.energy);
            m_dPotentialBottom = PotentialBottom(simulation);
        }
        extras.wellLevels = &m_wellLevels;
        extras.potentialBottom = m_dPotentialBottom;
    }
    if (!m_levelShares.empty())
        extras.levelShares = &m_levelShares;
    // Declared outside the condition because extras keeps its address until the scene is drawn.
    MomentumPanel panel;
    if (ShowsMomentumPanel()) {
        panel.samples = m_pSamples;
        panel.densityTop = m_momentumDensity.Top();
        panel.kHigh = m_momentumRange.Top();
        // The range is symmetric, so that motion to the left and to the right are shown on the
        // same scale.
        panel.kLow = -panel.kHigh;
        panel.wholePacket = m_bAbsorbing;
        extras.panel = &panel;
    }
    DrawTeachingScene(painter, size, simulation, m_density.Top(), extras);
}
