// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrankNicolson.h"

#include "sim/Hamiltonian.h"

#include <cmath>
#include <limits>
#include <utility>

void CCrankNicolson::Prepare(const Lattice& lattice, double timeStep)
{
    PrepareLevel(lattice, timeStep);
    m_first = lattice.Periodic() ? 0 : 1;
    m_size = lattice.Periodic() ? lattice.points : lattice.points - 2;
    const auto n = static_cast<std::size_t>(std::max(m_size, 2));
    m_step.assign(n, {});
    m_correction.assign(lattice.Periodic() ? n : 0, {});
    m_solution.assign(n, {});
    m_factored = false;
}

void CCrankNicolson::Release()
{
    COneLevelPropagator::Release();
    m_correction = m_solution = m_step = {};
    m_solver = {};
    m_factored = false;
}

void CCrankNicolson::Factor()
{
    const Lattice& grid = Grid();
    m_factored = false;
    if (!Solvable())
        return;
    const double half = 0.5 * TimeStep();
    m_offDiagonal = {0.0, half * HamiltonianOffDiagonal(grid.dx2)};
    const auto n = static_cast<std::size_t>(m_size);
    std::vector<Complex> diagonal(n);
    for (int j = 0; j < m_size; ++j) {
        const int i = m_first + j;
        const double h = HamiltonianDiagonalShift(grid.dx2) + grid.potential[i];
        m_step[static_cast<std::size_t>(j)] = {half * m_layers.Rate(i), half * h};
        diagonal[static_cast<std::size_t>(j)] = 1.0 + m_step[static_cast<std::size_t>(j)];
    }
    if (grid.Periodic()) {
        // The ring's matrix is T + u v^T with u = (gamma, 0, ..., 0, a), v = (1, 0, ..., 0,
        // a / gamma), a the corners' value; gamma = -d_0 keeps T well away from singular.
        m_corner = -diagonal.front();
        diagonal.front() -= m_corner;
        diagonal.back() -= m_offDiagonal * m_offDiagonal / m_corner;
    }
    // Singular cannot happen for 1 + i dt A / 2; the steps would then give NaN.
    if (!m_solver.Factor(std::vector<Complex>(n - 1, m_offDiagonal), std::move(diagonal),
                         std::vector<Complex>(n - 1, m_offDiagonal)))
        return;
    m_factored = true;
    if (grid.Periodic()) {
        std::fill(m_correction.begin(), m_correction.end(), Complex{});
        m_correction.front() = m_corner;
        m_correction.back() = m_offDiagonal;
        Solve(m_correction.data());
    }
}

void CCrankNicolson::Solve(Complex* b)
{
    m_solver.Solve(b);
}

void CCrankNicolson::RightHandSide()
{
    // psi - X psi with the very numbers of the left-hand 1 + X: with X rounded once for both
    // sides, (1 + X)^-1 (1 - X) is unitary for that X, and the norm does not drift.
    const Lattice& grid = Grid();
    const Amplitude* psi = Psi();
    const int last = grid.points - 1;
    const auto at = [psi](int i) { return Complex(psi[i].re, psi[i].im); };
    for (int j = 0; j < m_size; ++j) {
        const int i = m_first + j;
        const int l = i == 0 ? last : i - 1;
        const int r = i == last ? 0 : i + 1;
        const Complex x =
            m_step[static_cast<std::size_t>(j)] * at(i) + m_offDiagonal * (at(l) + at(r));
        m_solution[static_cast<std::size_t>(j)] = at(i) - x;
    }
}

void CCrankNicolson::Step()
{
    if (!Solvable())
        return;
    CountStep();
    if (!m_factored) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::fill(Data(), Data() + Grid().points, Amplitude{nan, nan});
        return;
    }
    RightHandSide();
    Complex* x = m_solution.data();
    SolveCyclic(x);
    Amplitude* psi = Data() + m_first;
    // The norm a step takes is 2 dt sum eta |(psi(n+1) + psi(n)) / 2|^2, exactly.
    const double dt = TimeStep();
    double taken = 0.0;
    for (int j = 0; j < m_size; ++j) {
        const double eta = m_layers.Rate(m_first + j);
        if (eta > 0.0) {
            const double re = 0.5 * (x[j].real() + psi[j].re);
            const double im = 0.5 * (x[j].imag() + psi[j].im);
            const double share = 2.0 * dt * eta * (re * re + im * im);
            taken += share;
            if (Tracking())
                Absorb(m_first + j, share);
        }
    }
    for (int j = 0; j < m_size; ++j)
        psi[j] = {x[j].real(), x[j].imag()};
    // The factors' rounding, the same at every step: the norm the scheme keeps, at the cost of
    // a sum, where a second, refining solve cost as much as the first.
    KeepTheNorm(taken);
}

void CCrankNicolson::SolveCyclic(Complex* x)
{
    Solve(x);
    if (Grid().Periodic()) {
        // Sherman–Morrison: x = y - (v.y / (1 + v.z)) z.
        const Complex* z = m_correction.data();
        const Complex ratio = m_offDiagonal / m_corner;
        const Complex factor =
            (x[0] + ratio * x[m_size - 1]) / (1.0 + z[0] + ratio * z[m_size - 1]);
        for (int j = 0; j < m_size; ++j)
            x[j] -= factor * z[j];
    }
}

Amplitude CCrankNicolson::StationaryFactor(double energy) const
{
    const double a = 0.5 * TimeStep() * energy;
    const double d = 1.0 + a * a;
    return {(1.0 - a * a) / d, -(2.0 * a) / d};
}
