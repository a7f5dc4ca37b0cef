// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoundStates.h"

#include <vector>

class CSimulation;

// The levels and stationary states of the split-operator's H: the kinetic energy k^2 of the
// box's modes (sine modes at fixed ends, plane waves on the ring) plus V at the points. That H
// is a dense matrix, made with FFTW's transforms of the unit vectors and diagonalised by
// LAPACK's dsyevr; its cost grows as J^3 (measured here with the reference LAPACK: 0.8 s for all levels at J = 1000, 6.5 s at J = 2000), so it is computed
// up to kMostSpectralPoints and refused beyond.
inline constexpr int kMostSpectralPoints = 1000;

// The lowest count levels, with their states if asked; throws LevelsUnavailable beyond
// kMostSpectralPoints, std::bad_alloc and std::runtime_error as ComputeBoundStates.
BoundStates ComputeSpectralBoundStates(const CSimulation& simulation, int count, bool withStates);
// All the levels' energies, scheme units, ascending (kept for the last potential asked about,
// as the picture asks several times a set-up). Throws as above.
const std::vector<double>& SpectralLevelEnergies(const CSimulation& simulation);
