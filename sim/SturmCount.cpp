// SPDX-License-Identifier: GPL-3.0-or-later
#include "SturmCount.h"

#include "Boundary.h"
#include "Hamiltonian.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A pivot of exactly zero would divide by zero; any tiny value counts it on the same side.
double Nonzero(double pivot, double scale)
{
    return pivot != 0.0 ? pivot : std::numeric_limits<double>::epsilon() * scale;
}

}  // namespace

// The number of eigenvalues of H below x (Sylvester's law of inertia on H - x): the
// negative pivots of its LDL^T factorisation, a Sturm count.
//
// With periodic ends the last point also couples to the first. The pivots of the other points
// (a tridiagonal T) count as before, and the last point adds the sign of its Schur complement
// a - x - c^T (T - x)^-1 c, with c = b (e_first + e_last), found by one tridiagonal solve.
int CountBelow(const GridHamiltonian& h, double x, std::vector<double>& pivots,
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
double BisectEigenvalue(const GridHamiltonian& h, int k, double lowest, double highest)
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

// H of the points a step updates: fixed ends leave the walls at zero.
GridHamiltonian UpdatedHamiltonian(const Lattice& lattice)
{
    const bool periodic = lattice.Periodic();
    const double* potential = lattice.potential;
    const int points = lattice.points;
    return {periodic ? potential : potential + 1, periodic ? points : points - 2,
            HamiltonianDiagonalShift(lattice.dx2), HamiltonianOffDiagonal(lattice.dx2),
            periodic};
}
