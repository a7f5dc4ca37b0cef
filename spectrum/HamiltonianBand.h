// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Lattice.h"

#include <memory>
#include <vector>

// H - shift of the points a step updates as a band matrix, for inverse iteration: with fixed
// ends the interior points in their order (tridiagonal, half-width 1); with periodic ends the
// ring taken in the order 0, J-1, 1, J-2, 2, ..., where every pair of neighbours lies at most
// two places apart (half-width 2). LAPACK factors either in O(J) with partial pivoting, whose
// backward error is small entry by entry, so that a potential many orders of magnitude above
// the levels sought does not blur them (where LAPACK does not build, WebAssembly, Eigen's
// sparse LU with partial pivoting does). No J x J matrix is ever made.
class CHamiltonianBand
{
public:
    explicit CHamiltonianBand(const Lattice& lattice);

    int Size() const { return static_cast<int>(m_order.size()); }

    // The LU factors of H - shift (dgbtrf, or Eigen's).
    struct EigenFactors;
    struct Factors
    {
        std::vector<double> band;
        std::vector<int> pivots;
        std::shared_ptr<EigenFactors> eigen;
    };
    // 0, or (LAPACK's info) the place of an exactly zero pivot.
    int Factor(double shift, Factors& factors) const;
    // x <- (H - shift)^-1 x, in place order. Throws std::runtime_error when LAPACK fails.
    void Solve(const Factors& factors, std::vector<double>& x) const;

    // A vector in place order as the J samples of the grid (fixed ends: the walls' zeros).
    std::vector<double> InGridOrder(const std::vector<double>& inPlaces) const;

private:
    int FactorRows() const { return 3 * m_halfWidth + 1; }
    // Calls add(row, column, value) for the upper triangle's entries, in place order.
    template <typename Add>
    void ForEachUpper(double shift, Add add) const;

    int m_points;      // J
    int m_halfWidth;   // 1 with fixed ends, 2 on the ring
    bool m_periodic;
    std::vector<int> m_order;    // the grid point at each place
    std::vector<int> m_placeOf;  // the place of each grid point; -1 for the walls
    std::vector<double> m_diagonal;  // in place order
    double m_offDiagonal = 0.0;
};
