// SPDX-License-Identifier: GPL-3.0-or-later
#include "LapackTridiagonal.h"

// LAPACK's complex numbers as the C++ library's (the same layout as C's).
#define lapack_complex_float std::complex<float>
// Both macros must stand before lapacke.h, which otherwise picks its own complex types.
#define lapack_complex_double std::complex<double>
#include <lapacke.h>

#include <utility>

bool CLapackTridiagonal::Factor(std::vector<Complex> lower, std::vector<Complex> diagonal,
                                std::vector<Complex> upper)
{
    // zgttrf overwrites these arrays with its factors, so after Factor the members no longer hold
    // the matrix.
    m_lower = std::move(lower);
    m_diagonal = std::move(diagonal);
    m_upper = std::move(upper);
    // Row exchanges fill a second superdiagonal, which zgttrf writes here.
    m_upper2.assign(m_upper.size(), {});
    m_pivots.assign(m_diagonal.size(), 0);
    const auto n = static_cast<lapack_int>(m_diagonal.size());
    return LAPACKE_zgttrf(n, m_lower.data(), m_diagonal.data(), m_upper.data(), m_upper2.data(),
                          m_pivots.data()) == 0;
}

void CLapackTridiagonal::Solve(Complex* b)
{
    const auto n = static_cast<lapack_int>(m_diagonal.size());
    // 'N' solves with the matrix itself, not its transpose, for one right-hand side, and b is
    // overwritten with the solution.
    LAPACKE_zgttrs(LAPACK_COL_MAJOR, 'N', n, 1, m_lower.data(), m_diagonal.data(), m_upper.data(),
                   m_upper2.data(), m_pivots.data(), b, n);
}
