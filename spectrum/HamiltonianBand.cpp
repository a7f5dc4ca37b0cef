// SPDX-License-Identifier: GPL-3.0-or-later
#include "HamiltonianBand.h"

#include "sim/Hamiltonian.h"

#ifdef TAVON_WITHOUT_LAPACK
#include <Eigen/SparseLU>
#else
#include <lapacke.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <string>

// Lays out H as a band matrix and solves linear systems with H - shift. The constructor fixes the
// order of the points and stores the entries once. Factor combines them with a shift into LU
// factors that the caller owns, Solve applies those factors to a vector in place order, and
// InGridOrder carries the result back to the grid. A preprocessor switch picks Eigen or LAPACK for
// the middle two; both take their entries from ForEachUpper.
CHamiltonianBand::CHamiltonianBand(const Lattice& lattice)
    : m_points(lattice.points),
      m_halfWidth(lattice.Periodic() ? 2 : 1),
      m_periodic(lattice.Periodic()),
      m_placeOf(static_cast<std::size_t>(lattice.points), -1)
{
    if (m_periodic) {
        // A ring of 5 gives 0, 4, 1, 3, 2: the bond 1-2 joins places 2 and 4, and the middle
        // point, where low meets high, is entered once.
        for (int low = 0, high = m_points - 1; low <= high; ++low, --high) {
            m_order.push_back(low);
            if (high != low)
                m_order.push_back(high);
        }
    } else {
        for (int i = 1; i + 1 < m_points; ++i)
            m_order.push_back(i);
    }
    const double shift = HamiltonianDiagonalShift(lattice.dx2);
    for (int place = 0; place < Size(); ++place) {
        const int point = m_order[static_cast<std::size_t>(place)];
        m_placeOf[static_cast<std::size_t>(point)] = place;
        m_diagonal.push_back(shift + lattice.potential[point]);
    }
    m_offDiagonal = HamiltonianOffDiagonal(lattice.dx2);
}

template <typename Add>
void CHamiltonianBand::ForEachUpper(double shift, Add add) const
{
    for (int place = 0; place < Size(); ++place)
        add(place, place, m_diagonal[static_cast<std::size_t>(place)] - shift);
    // On the ring the modulo closes the last bond, J-1 to 0.
    const int bonds = m_periodic ? m_points : m_points - 1;
    for (int i = 0; i < bonds; ++i) {
        const int a = m_placeOf[static_cast<std::size_t>(i)];
        const int b = m_placeOf[static_cast<std::size_t>((i + 1) % m_points)];
        if (a >= 0 && b >= 0)  // the walls are not in the matrix
            add(std::min(a, b), std::max(a, b), m_offDiagonal);
    }
}

#ifdef TAVON_WITHOUT_LAPACK

// The header only declares this type, which the shared pointer allows; with LAPACK it stays
// undefined and the pointer null.
struct CHamiltonianBand::EigenFactors
{
    Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> lu;
};

int CHamiltonianBand::Factor(double shift, Factors& f) const
{
    std::vector<Eigen::Triplet<double>> entries;
    ForEachUpper(shift, [&](int row, int column, double value) {
        entries.emplace_back(row, column, value);
        if (row != column)
            entries.emplace_back(column, row, value);
    });
    Eigen::SparseMatrix<double> matrix(Size(), Size());
    matrix.setFromTriplets(entries.begin(), entries.end());  // duplicates summed, as dgbtrf's band
    f.eigen = std::make_shared<EigenFactors>();
    f.eigen->lu.compute(matrix);
    // Any failure gives 1, not a pivot's place, so callers can rely only on zero against nonzero.
    return f.eigen->lu.info() == Eigen::Success ? 0 : 1;
}

void CHamiltonianBand::Solve(const Factors& f, std::vector<double>& x) const
{
    Eigen::Map<Eigen::VectorXd> right(x.data(), Size());
    // Solved into a vector of its own, because right is a view of x's storage.
    const Eigen::VectorXd solution = f.eigen->lu.solve(right);
    right = solution;
}

#else

int CHamiltonianBand::Factor(double shift, Factors& f) const
{
    const int rows = FactorRows();
    // Zeroed on every call, since put adds to what is there.
    f.band.assign(static_cast<std::size_t>(rows) * Size(), 0.0);
    f.pivots.resize(static_cast<std::size_t>(Size()));
    const auto put = [&](int row, int column, double value) {
        // dgbtrf's column-major layout: at half-width 1 a column has 4 rows, the diagonal in row
        // 2, its neighbours in rows 1 and 3, and row 0 free for the fill-in of pivoting.
        f.band[static_cast<std::size_t>(2 * m_halfWidth + row - column) +
               static_cast<std::size_t>(column) * rows] += value;
    };
    ForEachUpper(shift, [&](int row, int column, double value) {
        put(row, column, value);
        if (row != column)
            put(column, row, value);
    });
    return LAPACKE_dgbtrf(LAPACK_COL_MAJOR, Size(), Size(), m_halfWidth, m_halfWidth,
                          f.band.data(), rows, f.pivots.data());
}

void CHamiltonianBand::Solve(const Factors& f, std::vector<double>& x) const
{
    const lapack_int info =
        LAPACKE_dgbtrs(LAPACK_COL_MAJOR, 'N', Size(), m_halfWidth, m_halfWidth, 1, f.band.data(),
                       FactorRows(), f.pivots.data(), x.data(), Size());
    if (info != 0)
        throw std::runtime_error("dgbtrs failed (info " + std::to_string(info) + ")");
}

#endif

std::vector<double> CHamiltonianBand::InGridOrder(const std::vector<double>& inPlaces) const
{
    // Walls have no place, so the loop never writes them and they keep this zero.
    std::vector<double> state(static_cast<std::size_t>(m_points), 0.0);
    for (int place = 0; place < Size(); ++place)
        state[static_cast<std::size_t>(m_order[static_cast<std::size_t>(place)])] =
            inPlaces[static_cast<std::size_t>(place)];
    return state;
}
