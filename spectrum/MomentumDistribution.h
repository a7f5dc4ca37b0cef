// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class CSimulation;

// One sample of the momentum distribution: the wave number in units of the standard packet's
// (566, so that a packet of energy 1 sits at 1) and the density per such unit. The densities
// times the spacing of the samples add up to 1.
struct MomentumSample
{
    double k;
    double density;
};

// |phi(k)|^2 of the present wave function, by FFTW: the discrete Fourier transform of the J
// samples over the box's length 1, at k = 2 pi m, m = -J/2 ... J/2 - 1. With periodic ends
// the grid is a ring; with fixed ends psi vanishes at the walls, so the box's periodic
// continuation has no jump either, and neither needs a window. (A sine transform would fit
// fixed ends too, but it folds -k onto k, and the incident and the reflected parts of a
// packet would interfere in it.) The transform's plan is made once for a size and kept for
// the following frames.
class CMomentumDistribution
{
public:
    CMomentumDistribution();
    ~CMomentumDistribution();
    CMomentumDistribution(const CMomentumDistribution&) = delete;
    CMomentumDistribution& operator=(const CMomentumDistribution&) = delete;

    // The distribution of the simulation's present psi, in ascending k. Requires J >= 4.
    const std::vector<MomentumSample>& Compute(const CSimulation& simulation);

    // How many plans were made so far: one per size.
    int PlansMade() const { return m_nPlansMade; }

private:
    class Transform;

    void Prepare(int points);

    std::vector<MomentumSample> m_samples;
    Transform* m_transform = nullptr;
    int m_nPoints = 0;
    int m_nPlansMade = 0;
};
