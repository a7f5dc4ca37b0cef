// SPDX-License-Identifier: GPL-3.0-or-later
#include "StabilityBound.h"

#include "Boundary.h"
#include "Hamiltonian.h"
#include "Simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// H restricted to the points a step updates: diagonal 2/dx^2 + V_i, neighbours -1/dx^2; with
// periodic ends the last point also neighbours the first.
struct Hamiltonian
{
    const double* potential;  // of the updated points
    int size;
    double diagonalShift;     // 2 / dx^2
    double offDiagonal;       // -1 / dx^2
    bool periodic;

    double Diagonal(int i) const { return diagonalShift + potential[i]; }
};

// A pivot of exactly zero would divide by zero; any tiny value counts it on the same side.
double Nonzero(double pivot, double scale)
{
    return pivot != 0.0 ? pivot : std::numeric_limits<double>::epsilon() * scale;
}

// The number of eigenvalues of H below x (Sylvester's law of inertia on H - x): the
// negative pivots of its LDL^T factorisation, a Sturm count.
//
// With periodic ends the last point also couples to the first. The pivots of the other points
// (a tridiagonal T) count as before, and the last point adds the sign of its Schur complement
// a - x - c^T (T - x)^-1 c, with c = b (e_first + e_last), found by one tridiagonal solve.
int CountBelow(const Hamiltonian& h, double x, std::vector<double>& pivots,
               std::vector<double>& rights)
{
    const double b = h.offDiagonal;
    const double scale = std::fabs(b) + std::fabs(x) + 1.0;
    const int tridiagonal = h.periodic ? h.size - 1 : h.size;
    int negative = 0;
    double pivot = 0.0;
    double right = 0.0;
    for (int i = 0; i < tridiagonal; ++i) {
        const double m = i == 0 ? 0.0 : b / pivot;
        pivot = Nonzero((h.Diagonal(i) - x) - m * b, scale);
        if (pivot < 0.0)
            ++negative;
        if (h.periodic) {
            const double c = (i == 0 || i == tridiagonal - 1) ? b : 0.0;
            right = c - m * right;
            pivots[static_cast<std::size_t>(i)] = pivot;
            rights[static_cast<std::size_t>(i)] = right;
        }
    }
    if (!h.periodic)
        return negative;

    // Back substitution y_i = (r_i - b y_(i+1)) / q_i; only the first and last y are needed.
    double y = right / pivot;
    const double yLast = y;
    for (int i = tridiagonal - 2; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        y = (rights[k] - b * y) / pivots[k];
    }
    const double complement = (h.Diagonal(h.size - 1) - x) - (b * y + b * yLast);
    return negative + (complement < 0.0 ? 1 : 0);
}

// The k-th smallest eigenvalue (k from 1), bisected between Gershgorin's bounds until the
// interval is a 1e-14 part of the spectrum's extent.
double Eigenvalue(const Hamiltonian& h, int k, double lowest, double highest)
{
    std::vector<double> pivots(static_cast<std::size_t>(h.size));
    std::vector<double> rights(static_cast<std::size_t>(h.size));
    const double tolerance = 1e-14 * std::max(std::fabs(lowest), std::fabs(highest));
    while (highest - lowest > tolerance) {
        const double middle = lowest + (highest - lowest) / 2.0;
        if (middle <= lowest || middle >= highest)
            break;  // no double lies between them
        if (CountBelow(h, middle, pivots, rights) >= k)
            highest = middle;
        else
            lowest = middle;
    }
    return lowest + (highest - lowest) / 2.0;
}

}  // namespace

namespace {

// H of the points the simulation's step updates: fixed ends leave the walls at zero.
Hamiltonian UpdatedHamiltonian(const CSimulation& simulation)
{
    const bool periodic = simulation.Boundary() == BoundaryPeriodic;
    const double* potential = simulation.Potential();
    const int points = simulation.Points();
    return {periodic ? potential : potential + 1, periodic ? points : points - 2,
            HamiltonianDiagonalShift(simulation.Dx2()), HamiltonianOffDiagonal(simulation.Dx2()),
            periodic};
}

bool FinitePotential(const CSimulation& simulation)
{
    return std::all_of(simulation.Potential(), simulation.Potential() + simulation.Points(),
                       [](double v) { return std::isfinite(v); });
}

}  // namespace

bool IsStableTimeStep(const CSimulation& simulation, double timeStep)
{
    if (!FinitePotential(simulation))
        return false;
    if (timeStep == 0.0)
        return true;
    // Every eigenvalue lies strictly between -1/dt and 1/dt.
    const Hamiltonian h = UpdatedHamiltonian(simulation);
    std::vector<double> pivots(static_cast<std::size_t>(h.size));
    std::vector<double> rights(static_cast<std::size_t>(h.size));
    const double limit = 1.0 / timeStep;
    return CountBelow(h, limit, pivots, rights) == h.size &&
           CountBelow(h, -limit, pivots, rights) == 0;
}

StabilityBound ComputeStabilityBound(const CSimulation& simulation)
{
    StabilityBound bound;
    const int points = simulation.Points();
    const double* potential = simulation.Potential();
    for (int i = 0; i < points; ++i) {
        if (!std::isfinite(potential[i])) {
            bound.finitePotential = false;
            bound.firstNonFinitePoint = i;
            bound.spectralRadius = std::numeric_limits<double>::infinity();
            return bound;
        }
    }

    const auto [lowestV, highestV] = std::minmax_element(potential, potential + points);
    const double kinetic = 4.0 / simulation.Dx2();
    bound.simpleBound = std::max(std::fabs(*lowestV), *highestV + kinetic);
    bound.simpleTimeStepLimit = 1.0 / bound.simpleBound;

    const Hamiltonian h = UpdatedHamiltonian(simulation);
    // Gershgorin: every eigenvalue lies within 2/dx^2 of a diagonal element; the largest is
    // at least the largest diagonal element (its unit vector's Rayleigh quotient), the
    // smallest at most the smallest.
    const double radius = 2.0 / simulation.Dx2();
    const auto [lowest, highest] = std::minmax_element(h.potential, h.potential + h.size);
    const double largest = Eigenvalue(h, h.size, h.Diagonal(static_cast<int>(highest - h.potential)),
                                      h.diagonalShift + *highest + radius);
    const double below = h.diagonalShift + *lowest - radius;
    // The smallest eigenvalue matters only where it can outweigh the largest.
    const double smallest =
        std::fabs(below) <= largest
            ? below
            : Eigenvalue(h, 1, below, h.Diagonal(static_cast<int>(lowest - h.potential)));
    bound.spectralRadius = std::max(std::fabs(smallest), std::fabs(largest));
    bound.timeStepLimit = 1.0 / bound.spectralRadius;
    return bound;
}
