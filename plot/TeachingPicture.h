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
    void SetMomentumPanel(bool shown) { m_bMomentumPanel = shown; }
    bool ShowsMomentumPanel() const { return m_bMomentumPanel; }
    void SetRealAndImaginary(bool shown) { m_extras.realAndImaginary = shown; }
    bool ShowsRealAndImaginary() const { return m_extras.realAndImaginary; }
    void SetPhaseColours(bool shown) { m_extras.phaseColours = shown; }
    bool ShowsPhaseColours() const { return m_extras.phaseColours; }
    // The grid's levels on the energy axis: found once per set-up, when first drawn.
    void SetEnergyLevels(bool shown) { m_bEnergyLevels = shown; }
    bool ShowsEnergyLevels() const { return m_bEnergyLevels; }
    // A part by its row of the table, and every part as the options say.
    bool Shows(TeachingPart part) const;
    void Show(TeachingPart part, bool shown);
    void ShowParts(const PictureOptions& options);
    // The theory's transmission of this set-up's packet for the caption; none to show none.
    void SetTheoryTransmission(std::optional<double> transmission)
    {
        m_extras.theoryTransmission = transmission;
    }

    // Takes the present state into the scales.
    void Observe(const CSimulation& simulation);
    // Takes the present state into the scales and draws it.
    void Draw(QImage& image, const CSimulation& simulation);
    // The same on any painter, for a picture of that size.
    void Draw(QPainter& painter, QSize size, const CSimulation& simulation);

private:
    // The lowest levels and those about <E> of the set-up.
    void FindLevels(const CSimulation& simulation);

    bool m_bMomentumPanel = false;
    bool m_bEnergyLevels = false;
    bool m_bLevelsFound = false;  // for this set-up
    std::vector<LevelMark> m_levels;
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
