// SPDX-License-Identifier: GPL-3.0-or-later
#include "EigenTridiagonal.h"

#include <Eigen/SparseLU>

// Eigen's types stay inside this struct, so code that includes the header needs no Eigen. The size
// is kept because Solve receives a bare pointer.
struct CEigenTridiagonal::Factors
{
    Eigen::SparseLU<Eigen::SparseMatrix<Complex>, Eigen::COLAMDOrdering<int>> lu;
    int size = 0;
};

CEigenTridiagonal::CEigenTridiagonal() : m_factors(std::make_unique<Factors>())
{
}
// Defaulted here, where Factors is complete, as unique_ptr's deleter requires. A moved-from solver
// holds no Factors and must not be used until another is assigned to it.
CEigenTridiagonal::~CEigenTridiagonal() = default;
CEigenTridiagonal::CEigenTridiagonal(CEigenTridiagonal&&) noexcept = default;
CEigenTridiagonal& CEigenTridiagonal::operator=(CEigenTridiagonal&&) noexcept = default;

bool CEigenTridiagonal::Factor(std::vector<Complex> lower, std::vector<Complex> diagonal,
                               std::vector<Complex> upper)
{
    const int n = static_cast<int>(diagonal.size());
    std::vector<Eigen::Triplet<Complex>> entries;
    entries.reserve(3 * diagonal.size());
    for (int j = 0; j < n; ++j) {
        entries.emplace_back(j, j, diagonal[static_cast<std::size_t>(j)]);
        if (j + 1 < n) {
            // Triplets are (row, column, value): lower[j] sits in row j + 1, upper[j] in column j
            // + 1. For n = 3 that makes 3 + 2 + 2 = 7 entries.
            entries.emplace_back(j + 1, j, lower[static_cast<std::size_t>(j)]);
            entries.emplace_back(j, j + 1, upper[static_cast<std::size_t>(j)]);
        }
    }
    Eigen::SparseMatrix<Complex> matrix(n, n);
    matrix.setFromTriplets(entries.begin(), entries.end());
    m_factors->size = n;
    m_factors->lu.compute(matrix);
    return m_factors->lu.info() == Eigen::Success;
}

void CEigenTridiagonal::Solve(Complex* b)
{
    Eigen::Map<Eigen::VectorXcd> right(b, m_factors->size);
    // The solution goes into its own vector first, because right is only a view of b, which the
    // solve is still reading.
    const Eigen::VectorXcd x = m_factors->lu.solve(right);
    right = x;
}
