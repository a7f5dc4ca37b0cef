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
    // The theory's transmission of this set-up's packet for the caption; none to show none.
    void SetTheoryTransmission(std::optional<double> transmission)
    {
        m_extras.theoryTransmission = transmission;
    }

    // The start's shares of the levels (LevelShares), drawn beside the well's levels; empty
    // for none.
    void SetLevelShares(std::vector<double> shares) { m_levelShares = std::move(shares); }
    // The level of the well's lines (with the part WellLevels) at a point of a picture of that
    // size as last drawn; none elsewhere.
    std::optional<int> WellLevelAt(QSize size, QPointF point, const CSimulation& simulation) const;

    // Takes the present state into the scales.
    void Observe(const CSimulation& simulation);
    // Takes the present state into the scales and draws it.
    void Draw(QImage& image, const CSimulation& simulation);
    // The same on any painter, for a picture of that size.
    void Draw(QPainter& painter, QSize size, const CSimulation& simulation);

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
    // Once the packet has left the box, what remains is rounding: <E> and the momentum panel
    // keep the packet's last values.
    bool m_bPacketLeft = false;
    double m_dLastMeanEnergy = 0.0;
};
