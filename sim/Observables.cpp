// SPDX-License-Identifier: GPL-3.0-or-later
#include "Observables.h"

#include "Boundary.h"
#include "Hamiltonian.h"
#include "HalfBoxReport.h"
#include "Simulation.h"
#include "Units.h"

namespace {

// Re conj(psi_i) (H psi)_i with the neighbours l and r.
double LocalEnergy(const CSimulation& s, int i, int l, int r)
{
    const Amplitude* psi = s.Psi();
    const double v = s.Potential()[i];
    const double hRe = HamiltonianTerm(psi[l].re, psi[i].re, psi[r].re, v, s.Dx2());
    const double hIm = HamiltonianTerm(psi[l].im, psi[i].im, psi[r].im, v, s.Dx2());
    return psi[i].re * hRe + psi[i].im * hIm;
}

}  // namespace

Observables ComputeObservables(const CSimulation& s)
{
    Observables o;
    o.step = s.StepCount();
    o.time = s.Time();
    const HalfBoxSums sums = ComputeHalfBoxSums(s.Points(), s.Psi());
    o.left = sums.first;
    o.right = sums.second;
    o.total = o.left + o.right;
    o.pLeft = o.left / o.total;
    o.pRight = o.right / o.total;

    double moment = 0.0;
    double energy = 0.0;
    const int last = s.Last();
    for (int i = 0; i < s.Points(); ++i) {
        const Amplitude& a = s.Psi()[i];
        moment += (i * s.Dx()) * (a.re * a.re + a.im * a.im);
    }
    if (s.Boundary() == BoundaryPeriodic) {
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

    const FlowAccount flow = s.Flow();
    o.scattering = flow.tracked;
    if (flow.tracked) {
        o.transmitted = flow.right / flow.startTotal;
        o.reflected = flow.left / flow.startTotal;
        o.absorbed = (flow.startTotal - flow.total) / flow.startTotal;
        o.inside = flow.inside / flow.startTotal;
        o.between = flow.between / flow.startTotal;
    }
    return o;
}
