// SPDX-License-Identifier: GPL-3.0-or-later
// Crank–Nicolson's solver where LAPACK does not build (Eigen's sparse LU, the WebAssembly
// build's) against LAPACK's zgttrf and zgttrs, which the native program runs: the same
// solutions to 1e-12 for the scheme's own matrices and for ones that need pivoting.
#include "schemes/EigenTridiagonal.h"
#include "schemes/LapackTridiagonal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<double>;

struct System
{
    std::vector<Complex> lower, diagonal, upper, right;
};

// 1 + i dt H / 2 of the barrier's grid (V = 0.8 from the middle on, energy units of 566^2),
// with absorbing rates at the ends.
System CrankNicolsonSystem(int points, double dt)
{
    const double dx = 1.0 / points;
    const int n = points - 2;
    System s;
    const Complex off{0.0, -0.5 * dt / (dx * dx)};
    s.lower.assign(n - 1, off);
    s.upper.assign(n - 1, off);
    for (int j = 0; j < n; ++j) {
        const double v = j > n / 2 ? 0.8 * 566.0 * 566.0 : 0.0;
        const double rate = j < n / 10 || j > n - n / 10 ? 1e5 : 0.0;
        s.diagonal.push_back(1.0 + Complex(0.5 * dt * rate, 0.5 * dt * (2.0 / (dx * dx) + v)));
        s.right.emplace_back(std::cos(0.1 * j), std::sin(0.3 * j));
    }
    return s;
}

// Random entries whose diagonal is small beside its neighbours: LU without pivoting would
// lose the solution.
System PivotingSystem(int n, std::mt19937_64& random)
{
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    const auto entry = [&](double scale) { return Complex(part(random), part(random)) * scale; };
    System s;
    for (int j = 0; j < n; ++j) {
        s.diagonal.push_back(entry(1e-3));
        s.right.push_back(entry(1.0));
        if (j + 1 < n) {
            s.lower.push_back(entry(1.0));
            s.upper.push_back(entry(1.0));
        }
    }
    return s;
}

double WorstDifference(const System& s)
{
    CLapackTridiagonal lapack;
    CEigenTridiagonal eigen;
    EXPECT_TRUE(lapack.Factor(s.lower, s.diagonal, s.upper));
    EXPECT_TRUE(eigen.Factor(s.lower, s.diagonal, s.upper));
    std::vector<Complex> x = s.right;
    std::vector<Complex> y = s.right;
    lapack.Solve(x.data());
    eigen.Solve(y.data());
    double largest = 0.0;
    double worst = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        largest = std::max(largest, std::abs(x[k]));
        worst = std::max(worst, std::abs(x[k] - y[k]));
    }
    return worst / largest;
}

TEST(TridiagonalTest, EigensSolutionsAreLapacksTo1e12)
{
    for (const int points : {300, 500, 2000, 5000})
        EXPECT_LT(WorstDifference(CrankNicolsonSystem(points, 1e-6)), 1e-12) << points;
    std::mt19937_64 random(2027);
    for (const int n : {1, 2, 3, 10, 1000})
        EXPECT_LT(WorstDifference(PivotingSystem(n, random)), 1e-12) << n;
}

TEST(TridiagonalTest, ASingularMatrixIsRefusedByBoth)
{
    const std::vector<Complex> lower = {1.0};
    const std::vector<Complex> diagonal = {1.0, 1.0};
    const std::vector<Complex> upper = {1.0};
    CLapackTridiagonal lapack;
    CEigenTridiagonal eigen;
    EXPECT_FALSE(lapack.Factor(lower, diagonal, upper));
    EXPECT_FALSE(eigen.Factor(lower, diagonal, upper));
}

}  // namespace
