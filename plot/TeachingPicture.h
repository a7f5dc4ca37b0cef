// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DensityScale.h"
#include "PictureOptions.h"
#include "TeachingParts.h"
#include "TeachingScene.h"

#include "spectrum/MomentumDistribution.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <array>
#include <optional>

class CSimulation;

// The teaching view's pictures of one set-up, frame after frame: it keeps the scales that
// only grow within the set-up (the |psi|^2 axis, and with the momentum panel its k range and
// density axis) and the momentum transform's plan. The window and tavon-batch each hold one,
// so that the same frames give the same pixels.
class CTeachingPicture
{
public:
    // A new set-up: the scales start again.
    void Reset();
    // The parts, by their rows of the table (TeachingParts.h). The grid's levels on the energy
    // axis are found once per set-up, when first drawn.
    bool Shows(TeachingPart part) const { return m_parts[static_cast<std::size_t>(part)]; }
    void Show(TeachingPart part, bool shown) { m_parts[static_cast<std::size_t>(part)] = shown; }
    void ShowParts(const PictureOptions& options) { m_parts = options.parts; }
    void SetMomentumPanel(bool shown) { Show(TeachingPart::MomentumPanel, shown); }
    bool ShowsMomentumPanel() const { return Shows(TeachingPart::MomentumPanel); }
    void SetRealAndImaginary(bool shown) { Show(TeachingPart::RealAndImaginary, shown); }
    bool ShowsRealAndImaginary() const { return Shows(TeachingPart::RealAndImaginary); }
    void SetPhaseColours(bool shown) { Show(TeachingPart::PhaseColours, shown); }
    bool ShowsPhaseColours() const { return Shows(TeachingPart::PhaseColours); }
    void SetEnergyLevels(bool shown) { Show(TeachingPart::EnergyLevels, shown); }
    bool ShowsEnergyLevels() const { return Shows(TeachingPart::EnergyLevels); }
    // The units of the axes and the caption.
    void SetUnits(const UnitScale& units) { m_extras.units = units; }
    // The theory's transmission of this set-up's packet for the caption, the spectral H's (the
    // split operator's) or the grid's; none to show none.
    void SetTheoryTransmission(std::optional<double> transmission, bool spectral = false)
    {
        m_extras.theoryTransmission = transmission;
        m_extras.spectralTheory = spectral;
    }

    // The start's shares of the levels (LevelShares), drawn beside the well's levels; empty
    // for none.
    void SetLevelShares(std::vector<double> shares) { m_levelShares = std::move(shares); }
    // The level of the well's lines (with the part WellLevels) at a point of a picture of that
    // size as last drawn; none elsewhere.
    std::optional<int> WellLevelAt(QSize size, QPointF point, const CSimulation& simulation) const;

    // Takes the present state into the scales, and follows the run (Follow).
    void Observe(const CSimulation& simulation);
    // Follows the run between pictures (tavon-batch after each chunk of steps, as the window
    // does at each frame): whether the packet has reached the scatterer, and the whole
    // packet's <E> and momentum distribution, kept from the moment the layers begin to absorb
    // (what they take no longer counts in the box's own values).
    void Follow(const CSimulation& simulation);
    // Takes the present state into the scales and draws it.
    void Draw(QImage& image, const CSimulation& simulation);
    // The same on any painter, for a picture of that size.
    void Draw(QPainter& painter, QSize size, const CSimulation& simulation);

    // What the pictures show of the packet now: its <E> (the whole packet's once the layers
    // absorb, the state's before), its momentum distribution (with the momentum panel, else
    // none), and whether both are the whole packet's.
    double MeanEnergyShown() const { return m_bAbsorbing ? m_dSetUpMeanEnergy : m_observables.energy; }
    const std::vector<MomentumSample>* MomentumShown() const { return m_pSamples; }
    bool ShowsTheWholePacket() const { return m_bAbsorbing; }
    // Whether the packet has reached the scatterer: the caption shows T and R from then on.
    bool ReachedTheScatterer() const { return m_bReachedScatterer; }

    // The levels of the energy axis and the well: found at the first picture that shows them
    // (FindTeachingLevels), unless they are expected from elsewhere; until they are set, the
    // pictures show none.
    bool NeedsLevels() const
    {
        return (ShowsEnergyLevels() || Shows(TeachingPart::WellLevels)) && !m_bLevelsFound;
    }
    void ExpectLevels();
    void SetLevels(std::vector<LevelMark> levels);

private:
    std::array<bool, kTeachingPartCount> m_parts{};
    bool m_bLevelsFound = false;  // for this set-up
    std::vector<LevelMark> m_levels;
    std::vector<LevelMark> m_wellLevels;  // the lowest of them, for the lines across the well
    std::vector<double> m_levelShares;
    double m_dPotentialBottom = 0.0;  // of the set-up, with m_wellLevels
    Observables m_observables;         // of the state last observed
    TeachingExtras m_extras;  // without the panel, which is made per picture
    CDensityScale m_density;
    CDensityScale m_momentumRange;    // the largest |k| worth showing, units of 566
    CDensityScale m_momentumDensity;  // the panel's density axis
    CMomentumDistribution m_momentum;
    const std::vector<MomentumSample>* m_pSamples = nullptr;  // of the last state observed
    // From the first absorption on, <E> is the whole packet's (the set-up's: H conserves it
    // until the layers take a part) and the momentum panel keeps the last distribution before
    // it, that of the packets in free flight; the pictures say so.
    bool m_bSetUpSeen = false;
    double m_dSetUpMeanEnergy = 0.0;
    bool m_bAbsorbing = false;
    // T and R are shown once the packet has reached the scatterer.
    bool m_bReachedScatterer = false;
};

// Above this share of the start absorbed, the layers have begun to take the packet (the tail a
// standard start has in them is a few 1e-5).
inline constexpr double kAbsorptionBegun = 1e-4;
// Above this share between the scatterer's edges or beyond it, the packet has reached it.
inline constexpr double kReachedTheScatterer = 1e-3;
