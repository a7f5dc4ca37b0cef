// SPDX-License-Identifier: GPL-3.0-or-later
#include "StabilityBound.h"

#include "SturmCount.h"

#include "Boundary.h"
#include "Hamiltonian.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

bool FinitePotential(const Lattice& lattice)
{
    return std::all_of(lattice.potential, lattice.potential + lattice.points,
                       [](double v) { return std::isfinite(v); });
}

}  // namespace

bool IsStableTimeStep(const Lattice& lattice, double timeStep)
{
    if (!FinitePotential(lattice))
        return false;
    if (timeStep == 0.0)
        return true;
    // Every eigenvalue lies strictly between -1/dt and 1/dt.
    const GridHamiltonian h = UpdatedHamiltonian(lattice);
    SturmScratch scratch;
    const double limit = 1.0 / timeStep;
    return CountBelow(h, limit, scratch) == h.size && CountBelow(h, -limit, scratch) == 0;
}

StabilityBound ComputeStabilityBound(const Lattice& lattice)
{
    StabilityBound bound;
    const int points = lattice.points;
    const double* potential = lattice.potential;
    for (int i = 0; i < points; ++i) {
        if (!std::isfinite(potential[i])) {
            bound.finitePotential = false;
            bound.firstNonFinitePoint = i;
            bound.spectralRadius = std::numeric_limits<double>::infinity();
            return bound;
        }
    }

    const auto [lowestV, highestV] = std::minmax_element(potential, potential + points);
    const double kinetic = 4.0 / lattice.dx2;
    bound.simpleBound = std::max(std::fabs(*lowestV), *highestV + kinetic);
    bound.simpleTimeStepLimit = 1.0 / bound.simpleBound;

    const GridHamiltonian h = UpdatedHamiltonian(lattice);
    // Gershgorin: every eigenvalue lies within 2/dx^2 of a diagonal element; the largest is
    // at least the largest diagonal element (its unit vector's Rayleigh quotient), the
    // smallest at most the smallest.
    const double radius = 2.0 / lattice.dx2;
    const auto [lowest, highest] = std::minmax_element(h.potential, h.potential + h.size);
    const double largest =
        BisectEigenvalue(h, h.size, h.Diagonal(static_cast<int>(highest - h.potential)),
                         h.diagonalShift + *highest + radius);
    const double below = h.diagonalShift + *lowest - radius;
    // The smallest eigenvalue matters only where it can outweigh the largest.
    const double smallest =
        std::fabs(below) <= largest
            ? below
            : BisectEigenvalue(h, 1, below, h.Diagonal(static_cast<int>(lowest - h.potential)));
    bound.spectralRadius = std::max(std::fabs(smallest), std::fabs(largest));
    bound.timeStepLimit = 1.0 / bound.spectralRadius;
    return bound;
}
