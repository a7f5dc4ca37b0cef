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

// Below this share of its row's size a pivot makes the multipliers that follow it grow beyond
// what the unpivoted solve of the ring's complement survives.
constexpr double kGrowthGuard = 1e-6;

// (T - x)^-1 c for the ring's open chain T (the points but the last) and c = b (e_first +
// e_last), by Gaussian elimination with partial pivoting (LAPACK's dgtsv, one right-hand side):
// stable whatever the pivots of T's LDL^T, where a pivot near zero makes the unpivoted solve's
// multipliers huge and its result meaningless. Returns c^T (T - x)^-1 c.
double PivotedChainTerm(const GridHamiltonian& h, double x, SturmScratch& s)
{
    const int n = h.size - 1;
    const double b = h.offDiagonal;
    const double tiny = std::numeric_limits<double>::epsilon() * (std::fabs(b) + std::fabs(x) + 1.0);
    std::vector<double>& d = s.pivots;
    std::vector<double>& rhs = s.rights;
    s.upper.resize(static_cast<std::size_t>(n));
    s.fill.resize(static_cast<std::size_t>(n));
    std::vector<double>& du = s.upper;
    std::vector<double>& fill = s.fill;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        d[k] = h.Diagonal(i) - x;
        du[k] = b;
        fill[k] = 0.0;
        rhs[k] = (i == 0 || i == n - 1) ? b : 0.0;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double below = b;  // the subdiagonal entry of row i + 1
        if (std::fabs(d[k]) >= std::fabs(below)) {
            d[k] = Nonzero(d[k], tiny);
            const double factor = below / d[k];
            d[k + 1] -= factor * du[k];
            rhs[k + 1] -= factor * rhs[k];
        } else {
            // Rows i and i + 1 change places.
            const double factor = d[k] / below;
            d[k] = below;
            const double next = d[k + 1];
            d[k + 1] = du[k] - factor * next;
            if (i + 2 < n) {
                fill[k] = du[k + 1];
                du[k + 1] = -factor * fill[k];
            }
            du[k] = next;
            const double r = rhs[k];
            rhs[k] = rhs[k + 1];
            rhs[k + 1] = r - factor * rhs[k + 1];
        }
    }
    const auto last = static_cast<std::size_t>(n - 1);
    d[last] = Nonzero(d[last], tiny);
    rhs[last] /= d[last];
    if (n > 1)
        rhs[last - 1] = (rhs[last - 1] - du[last - 1] * rhs[last]) / d[last - 1];
    for (int i = n - 3; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        rhs[k] = (rhs[k] - du[k] * rhs[k + 1] - fill[k] * rhs[k + 2]) / d[k];
    }
    return b * rhs.front() + b * rhs[last];
}

}  // namespace

// The number of eigenvalues of H below x (Sylvester's law of inertia on H - x): the
// negative pivots of its LDL^T factorisation, a Sturm count.
//
// With periodic ends the last point also couples to the first. The pivots of the other points
// (a tridiagonal T) count as before, and the last point adds the sign of its Schur complement
// a - x - c^T (T - x)^-1 c, with c = b (e_first + e_last), found by one tridiagonal solve: by
// the LDL^T factors themselves while their pivots stay clear of zero, by a pivoted solve
// otherwise.
int CountBelow(const GridHamiltonian& h, double x, SturmScratch& scratch)
{
    const double b = h.offDiagonal;
    const double scale = std::fabs(b) + std::fabs(x) + 1.0;
    const int tridiagonal = h.periodic ? h.size - 1 : h.size;
    std::vector<double>& pivots = scratch.pivots;
    std::vector<double>& rights = scratch.rights;
    pivots.resize(static_cast<std::size_t>(h.size));
    rights.resize(static_cast<std::size_t>(h.size));
    int negative = 0;
    double pivot = 0.0;
    double right = 0.0;
    bool nearZero = false;  // a pivot small enough to make the unpivoted solve unstable
    for (int i = 0; i < tridiagonal; ++i) {
        const double m = i == 0 ? 0.0 : b / pivot;
        const double entry = h.Diagonal(i) - x;
        pivot = Nonzero(entry - m * b, scale);
        if (pivot < 0.0)
            ++negative;
        if (h.periodic) {
            nearZero = nearZero || std::fabs(pivot) < kGrowthGuard * (std::fabs(entry) + std::fabs(b));
            const double c = (i == 0 || i == tridiagonal - 1) ? b : 0.0;
            right = c - m * right;
            pivots[static_cast<std::size_t>(i)] = pivot;
            rights[static_cast<std::size_t>(i)] = right;
        }
    }
    if (!h.periodic)
        return negative;

    double chain = 0.0;  // c^T (T - x)^-1 c
    if (nearZero) {
        chain = PivotedChainTerm(h, x, scratch);
    } else {
        // Back substitution y_i = (r_i - b y_(i+1)) / q_i; only the first and last y are needed.
        double y = right / pivot;
        const double yLast = y;
        for (int i = tridiagonal - 2; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            y = (rights[k] - b * y) / pivots[k];
        }
        chain = b * y + b * yLast;
    }
    const double complement = (h.Diagonal(h.size - 1) - x) - chain;
    return negative + (complement < 0.0 ? 1 : 0);
}

// The k-th smallest eigenvalue (k from 1), bisected between Gershgorin's bounds until the
// interval is a 1e-14 part of the spectrum's extent. Where the potential makes that extent a
// million times the kinetic part 4/dx^2 or more, a 1e-14 part of it would swallow the low
// levels whole: there the interval shrinks to a 1e-14 part of where the level lies (its size
// and the kinetic part), to which the counts are exact (their pivots err by a few units in
// the last place of each entry).
double BisectEigenvalue(const GridHamiltonian& h, int k, double lowest, double highest)
{
    SturmScratch scratch;
    const double kinetic = 4.0 * std::fabs(h.offDiagonal);
    const bool graded = std::max(std::fabs(lowest), std::fabs(highest)) > 1e6 * kinetic;
    const double extentTolerance = 1e-14 * std::max(std::fabs(lowest), std::fabs(highest));
    const auto tolerance = [&] {
        return graded ? 1e-14 * (kinetic + std::max(std::fabs(lowest), std::fabs(highest)))
                      : extentTolerance;
    };
    while (highest - lowest > tolerance()) {
        const double middle = lowest + (highest - lowest) / 2.0;
        if (middle <= lowest || middle >= highest)
            break;  // no double lies between them
        if (CountBelow(h, middle, scratch) >= k)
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
