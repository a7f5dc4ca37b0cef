// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Crank–Nicolson's tridiagonal solver: LAPACK's where it builds (the native program, whose
// bits are LAPACK's), Eigen's where LAPACK's Fortran does not (WebAssembly).
#ifdef TAVON_WITHOUT_LAPACK
#include "EigenTridiagonal.h"
using CTridiagonalSolver = CEigenTridiagonal;
#else
#include "LapackTridiagonal.h"
using CTridiagonalSolver = CLapackTridiagonal;
#endif
