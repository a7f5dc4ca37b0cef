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

// |phi(k)|^2 of the present wave function, by FFTW. With periodic ends the grid is a ring of
// length 1 and phi is its discrete Fourier transform, at k = 2 pi m, m = -J/2 ... J/2 - 1,
// no window needed. With fixed ends psi vanishes at the walls, points 0 and J - 1, and phi is
// its sine transform over the interior points, at k = n pi / ((J - 1) dx), n = 1 ... J - 2:
// standing waves, so a packet moving either way shows at |k|. The transform's plan is made
// once for a size and boundary and kept for the following frames.
class CMomentumDistribution
{
public:
    CMomentumDistribution();
    ~CMomentumDistribution();
    CMomentumDistribution(const CMomentumDistribution&) = delete;
    CMomentumDistribution& operator=(const CMomentumDistribution&) = delete;

    // The distribution of the simulation's present psi, in ascending k. Requires J >= 4.
    const std::vector<MomentumSample>& Compute(const CSimulation& simulation);

    // How many plans were made so far: one per size and boundary.
    int PlansMade() const { return m_nPlansMade; }

private:
    class Transform;

    void Prepare(int points, int boundary);
    void FillFromRing(const CSimulation& simulation);
    void FillFromInterior(const CSimulation& simulation);

    std::vector<MomentumSample> m_samples;
    Transform* m_transform = nullptr;
    int m_nPoints = 0;
    int m_nBoundary = -1;
    int m_nPlansMade = 0;
};
