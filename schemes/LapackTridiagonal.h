// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <vector>

// A complex tridiagonal system factored once and solved many times by LAPACK: zgttrf's LU with
// partial pivoting, zgttrs's solve. The native program's solver, whose bits are its runs'.
class CLapackTridiagonal
{
public:
    using Complex = std::complex<double>;

    // The matrix of these diagonals (lower and upper n - 1 long, diagonal n); false where it is
    // singular. Throws std::bad_alloc.
    bool Factor(std::vector<Complex> lower, std::vector<Complex> diagonal,
                std::vector<Complex> upper);
    // Solves in place for the right-hand side b of the matrix's size.
    void Solve(Complex* b);

private:
    std::vector<Complex> m_lower, m_diagonal, m_upper, m_upper2;
    std::vector<int> m_pivots;
};
