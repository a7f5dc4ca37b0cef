// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"

#include <vector>

// The wave numbers of the modes a lattice's spectral H is diagonal in, in the transforms'
// order: on the ring [0, 1) the plane waves e^(2 pi i q x), k = 2 pi q (q from 0 to J/2, then
// the negative ones); at fixed ends the sines sin(m pi j / (J - 1)) on the interior points,
// k = m pi / L. The split-operator steps with their squares and the spectral levels build
// their dense H from them, so both have the same H to the bit.
std::vector<double> ModeWaveNumbers(const Lattice& lattice);
// Their squares, k_m^2.
std::vector<double> ModeSquaredWaveNumbers(const Lattice& lattice);
