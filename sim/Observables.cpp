// SPDX-License-Identifier: GPL-3.0-or-later
#include "Observables.h"

#include "InputLimits.h"

#include "Boundary.h"
#include "Hamiltonian.h"
#include "HalfBoxReport.h"
#include "Simulation.h"
#include "Units.h"

#include <algorithm>

namespace {

// Re conj(psi_i) (H psi)_i with the neighbours l and r.
double LocalEnergy(const Amplitude* psi, const double* potential, double dx2, int i, int l, int r)
{
    const double hRe = HamiltonianTerm(psi[l].re, psi[i].re, psi[r].re, potential[i], dx2);
    const double hIm = HamiltonianTerm(psi[l].im, psi[i].im, psi[r].im, potential[i], dx2);
    return psi[i].re * hRe + psi[i].im * hIm;
}

// The sums behind the observables, in one pass: |psi|^2 over each half of the box (as
// ComputeHalfBoxSums adds them), x |psi|^2 and the local energies (periodic ends: every point
// with its neighbours across the ends; fixed ends: the interior, as the walls hold psi = 0).
// Each sum adds its terms in the grid's order, so its bits are those of a loop of its own;
// the four chains are independent, so they run side by side instead of one after another,
// and the local energies are made a block at a time so that their divisions can run in
// vector registers.
struct GridSums
{
    double left = 0.0;
    double right = 0.0;
    double moment = 0.0;
    double energy = 0.0;
};

GridSums ComputeGridSums(const CSimulation& s)
{
    const Amplitude* psi = s.Psi();
    const double* potential = s.Potential();
    const double dx = s.Dx();
    const double dx2 = s.Dx2();
    const int points = s.Points();
    const int last = s.Last();
    const int half = points / 2 + 1;
    const bool periodic = s.Boundary() == BoundaryPeriodic;
    const int firstEnergy = periodic ? 0 : 1;
    const int lastEnergy = periodic ? last : last - 1;

    constexpr int kBlock = 256;
    double local[kBlock];
    GridSums sums;
    for (int start = 0; start < points; start += kBlock) {
        const int count = std::min(kBlock, points - start);
        const int from = std::max(start, std::max(firstEnergy, 1));
        const int to = std::min(start + count - 1, std::min(lastEnergy, last - 1));
        for (int i = from; i <= to; ++i)
            local[i - start] = LocalEnergy(psi, potential, dx2, i, i - 1, i + 1);
        if (periodic && start == 0)
            local[0] = LocalEnergy(psi, potential, dx2, 0, last, 1);
        if (periodic && start + count - 1 == last)
            local[last - start] = LocalEnergy(psi, potential, dx2, last, last - 1, 0);
        for (int j = 0; j < count; ++j) {
            const int i = start + j;
            const double density = psi[i].re * psi[i].re + psi[i].im * psi[i].im;
            if (i < half)
                sums.left = density + sums.left;
            else
                sums.right = density + sums.right;
            sums.moment += (i * dx) * density;
            if (i >= firstEnergy && i <= lastEnergy)
                sums.energy += local[j];
        }
    }
    return sums;
}

}  // namespace

Observables ComputeObservables(const CSimulation& s)
{
    Observables o;
    o.step = s.StepCount();
    o.time = s.Time();
    o.firstStateStep = s.Propagator().FirstStateStep();
    const GridSums sums = ComputeGridSums(s);
    o.left = sums.left;
    o.right = sums.right;
    o.total = o.left + o.right;
    o.pLeft = o.left / o.total;
    o.pRight = o.right / o.total;

    o.meanX = sums.moment / o.total;
    const double energySum = s.Propagator().EnergySum().value_or(sums.energy);
    o.energy = (energySum / o.total) / kEnergyUnit;

    const FlowAccount flow = s.Flow();
    o.scattering = flow.tracked;
    o.scatterer = s.IsScatterer();
    if (flow.tracked) {
        o.transmitted = flow.right / flow.startTotal;
        o.reflected = flow.left / flow.startTotal;
        o.absorbed = (flow.startTotal - flow.total) / flow.startTotal;
        o.inside = flow.inside / flow.startTotal;
        o.between = flow.between / flow.startTotal;
        o.remaining = flow.total / flow.startTotal;
    }
    return o;
}

bool ScatteringSettled(const Observables& o)
{
    return o.scattering && o.remaining < kSettledInTheBox;
}

bool PacketHasLeft(const CSimulation& simulation)
{
    return ScatteringSettled(ComputeObservables(simulation));
}
