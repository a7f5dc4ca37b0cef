// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"

#include <vector>

// H restricted to the points a step updates: diagonal 2/dx^2 + V_i, neighbours -1/dx^2; with
// periodic ends the last point also neighbours the first.
struct GridHamiltonian
{
    const double* potential;  // of the updated points
    int size;
    double diagonalShift;  // 2 / dx^2
    double offDiagonal;    // -1 / dx^2
    bool periodic;

    double Diagonal(int i) const { return diagonalShift + potential[i]; }
};

// H of the points a step updates: fixed ends leave the walls at zero.
GridHamiltonian UpdatedHamiltonian(const Lattice& lattice);

// Working space of a count, kept between counts on one H.
struct SturmScratch
{
    std::vector<double> pivots;
    std::vector<double> rights;
    std::vector<double> upper;  // the pivoted solve's superdiagonals
    std::vector<double> fill;
    std::vector<double> lanes;  // several counts at once on a ring: pivots and right sides
};

// The number of eigenvalues of H below x, a Sturm count in O(J).
int CountBelow(const GridHamiltonian& h, double x, SturmScratch& scratch);

// The k-th smallest eigenvalue (k from 1), bisected between lowest and highest, which must
// enclose it, until the interval is a 1e-14 part of their extent.
double BisectEigenvalue(const GridHamiltonian& h, int k, double lowest, double highest);
