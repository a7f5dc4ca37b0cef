// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OneLevelPropagator.h"
#include "TridiagonalSolver.h"

#include <complex>
#include <vector>

// The Crank–Nicolson scheme with the grid's own H = -D2 + V:
//   (1 + i dt A / 2) psi(n+1) = (1 - i dt A / 2) psi(n),   A = H - i eta,
// eta the absorbing layers' damping. Unitary without layers and stable for every dt; its
// levels are the grid's, each turned a step by (1 - i dt E / 2) / (1 + i dt E / 2), so as
// dt -> 0 it tends to the grid's exact evolution, which the leapfrog approximates as well.
// The tridiagonal matrix is factored once per set-up (LAPACK's zgttrf, partial pivoting; see
// TridiagonalSolver.h) and each step is one solve (zgttrs); the ring's two corners are added
// by the Sherman–Morrison correction, whose second solution is made once with the factors.
class CCrankNicolson final : public COneLevelPropagator
{
public:
    using Complex = std::complex<double>;

    static constexpr std::string_view kName = "crank-nicolson";
    std::string_view Name() const override { return kName; }

    // Throws std::bad_alloc.
    void Prepare(const Lattice& lattice, double timeStep) override;
    void Release() override;
    void Step() override;
    Amplitude StationaryFactor(double energy) const override;
    bool LimitsTheTimeStep() const override { return false; }
    void PotentialChanged() override { Factor(); }
    // One tridiagonal solve a step and the norm's sum: about 20 times the leapfrog's
    // (bench/SchemeBench.cpp; 23 to 28 with the refining second solve it once made).
    int WorkPerPoint() const override { return 20; }

private:
    void LayersChanged() override { Factor(); }
    // The factors of the left-hand matrix (and, on the ring, the correction's vector).
    void Factor();
    // (1 - i dt A / 2) psi into m_solution.
    void RightHandSide();
    // A system to solve: an interior point at fixed ends, three points on the ring.
    bool Solvable() const { return m_size >= (Grid().Periodic() ? 3 : 1); }
    // Solves the tridiagonal system in place (the factors' matrix).
    void Solve(Complex* b);
    // Solves (1 + X) x = b in place, the ring's corners included.
    void SolveCyclic(Complex* x);

    int m_first = 0;  // the points the scheme updates: [m_first, m_first + m_size)
    int m_size = 0;
    // X = i dt A / 2: its diagonal per point and its neighbours' value.
    std::vector<Complex> m_step;
    Complex m_offDiagonal;
    Complex m_corner;  // the ring's: the correction's gamma
    CTridiagonalSolver m_solver;  // the left-hand matrix's factors
    std::vector<Complex> m_correction;  // the ring: z of T z = u
    std::vector<Complex> m_solution;
    bool m_factored = false;
};
