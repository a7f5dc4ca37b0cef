// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Potentials are entered in units of the standard packet's mean kinetic energy k^2,
// with k = 566 in units where hbar^2/2m = 1.
inline constexpr double kEnergyUnit = 320356.0;
inline constexpr double kWaveNumber = 566.0;

// The original packet: psi(x, 0) = exp(-(x - x0)^2 / 0.005) exp(i k x).
inline constexpr double kGaussianSpread = 0.005;
