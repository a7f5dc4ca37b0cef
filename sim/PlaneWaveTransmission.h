// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"
#include "PhysicsOptions.h"
#include "ScatteringRegion.h"

#include <optional>

// The exact theory beside the simulation: the transmission of plane waves through the run's
// own scatterer, averaged over the packet's momentum distribution
// |phi(k)|^2 ~ exp(-(k - k0)^2 spread / 2) of psi(x, 0) = exp(-(x - x0)^2 / spread) exp(i k0 x).
struct TheoryTransmission
{
    double grid = 0.0;       // of the grid's own H: the scheme's second difference, exactly
    double continuum = 0.0;  // of -d2/dx2 + V with V constant on each grid cell
};

// On the grid: the transmission of exp(i q j), q = k dx, energy level + (4/dx^2) sin^2(q/2),
// through the points [begin, end) of the region, by the transfer matrix of the recurrence
// psi_(j+1) = (2 + dx^2 (V_j - E)) psi_j - psi_(j-1). Scheme units.
double GridTransmission(const Lattice& lattice, const ScatteringRegion& region, double k);

// In the continuum: the transmission at energy level + k^2 through the potential that is
// V_j on the cell [(j - 1/2) dx, (j + 1/2) dx) of each point of the region and the level
// elsewhere, by the transfer matrices of its constant pieces.
double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region, double k);

// Both, averaged over the packet's momenta; none for a potential that is no scatterer.
std::optional<TheoryTransmission> PacketTransmission(const Lattice& lattice,
                                                     const ScatteringRegion& region,
                                                     double waveNumber, double spread);
