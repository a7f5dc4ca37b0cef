// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid's Hamiltonian H = -D2 + V, D2 the three-point second difference, written once for
// every user: the step (LeapfrogPoint and the first, potential-free step), the observables and
// the stability bound. Each function fixes an order of operations; the vector kernels repeat
// the step's order lane by lane.
//
// For a real sample sequence f with the neighbours f_l and f_r of f_i:
//   (-D2 f)_i = ((2 f_i - f_r) - f_l) / dx2          KineticTerm
//    (D2 f)_i = ((f_r - 2 f_i) + f_l) / dx2          NegatedKineticTerm
//    (H f)_i  = (-D2 f)_i + V_i f_i                  HamiltonianTerm
//   -(H f)_i  = (D2 f)_i - V_i f_i                   NegatedHamiltonianTerm
// A negation is exact, but the two forms can differ in the sign of a zero result; the step
// keeps the form it has always used for each part, so that its bits never change.

inline double KineticTerm(double left, double centre, double right, double dx2)
{
    return (((2 * centre) - right) - left) / dx2;
}

inline double NegatedKineticTerm(double left, double centre, double right, double dx2)
{
    return ((right - (2 * centre)) + left) / dx2;
}

inline double HamiltonianTerm(double left, double centre, double right, double v, double dx2)
{
    return KineticTerm(left, centre, right, dx2) + v * centre;
}

inline double NegatedHamiltonianTerm(double left, double centre, double right, double v, double dx2)
{
    return NegatedKineticTerm(left, centre, right, dx2) - v * centre;
}

// H as a matrix: the diagonal 2/dx2 + V_i and the neighbours' -1/dx2.
inline double HamiltonianDiagonalShift(double dx2)
{
    return 2.0 / dx2;
}

inline double HamiltonianOffDiagonal(double dx2)
{
    return -1.0 / dx2;
}
