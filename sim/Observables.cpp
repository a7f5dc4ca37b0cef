#include "Observables.h"

#include "Boundary.h"
#include "HalfBoxReport.h"
#include "Simulation.h"
#include "Units.h"

namespace {

// Re conj(psi_i) (H psi)_i with the neighbours l and r.
double LocalEnergy(const CSimulation& s, int i, int l, int r)
{
    const Amplitude* psi = s.m_pPsi;
    const double hRe = (((2.0 * psi[i].re) - psi[r].re) - psi[l].re) / s.m_dDx2 + s.m_pPotential[i] * psi[i].re;
    const double hIm = (((2.0 * psi[i].im) - psi[r].im) - psi[l].im) / s.m_dDx2 + s.m_pPotential[i] * psi[i].im;
    return psi[i].re * hRe + psi[i].im * hIm;
}

}  // namespace

Observables ComputeObservables(const CSimulation& s)
{
    Observables o;
    o.step = s.m_nStepCount;
    o.time = s.Time();
    const HalfBoxSums sums = ComputeHalfBoxSums(s.m_nPoints, s.m_pPsi);
    o.left = sums.first;
    o.right = sums.second;
    o.total = o.left + o.right;
    o.pLeft = o.left / o.total;
    o.pRight = o.right / o.total;

    double moment = 0.0;
    double energy = 0.0;
    const int last = s.m_nLast;
    for (int i = 0; i < s.m_nPoints; ++i) {
        const Amplitude& a = s.m_pPsi[i];
        moment += (i * s.m_dDx) * (a.re * a.re + a.im * a.im);
    }
    if (s.m_nBoundary == BoundaryPeriodic) {
        energy += LocalEnergy(s, 0, last, 1);
        for (int i = 1; i < last; ++i)
            energy += LocalEnergy(s, i, i - 1, i + 1);
        energy += LocalEnergy(s, last, last - 1, 0);
    } else {
        // The walls hold psi = 0 and add nothing.
        for (int i = 1; i < last; ++i)
            energy += LocalEnergy(s, i, i - 1, i + 1);
    }
    o.meanX = moment / o.total;
    o.energy = (energy / o.total) / kEnergyUnit;
    return o;
}
