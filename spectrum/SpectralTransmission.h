// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Lattice.h"
#include "sim/ScatteringRegion.h"

#include <optional>

// The exact theory of the split-operator's H, whose kinetic energy is the continuum's k^2 for
// every momentum the grid holds (|k| < pi / dx) and whose potential acts at the grid's points:
// the transmission of a plane wave exp(i k x) through the region's points, by the lattice
// Lippmann-Schwinger equation psi = psi0 + G (V - level) psi, with the lattice's own Green's
// function G(n) = (dx / 2 pi) integral over |k'| < pi / dx of exp(i k' n dx) / (k^2 - k'^2 + i0),
// in closed form through the sine and cosine integrals (GSL). It is what a split-operator run
// converges to as dt -> 0, where the continuum's transfer matrices over cells of the same
// potential (ContinuumTransmission) differ by about a percent on classroom grids.
//
// A scatterer at one level on both sides (no step), of at most kMostSpectralPoints points; none
// otherwise. Scheme units; k > 0.
inline constexpr int kMostSpectralPoints = 512;
std::optional<double> SpectralTransmission(const Lattice& lattice, const ScatteringRegion& region,
                                           double k);

// Its average over the packet's momenta, as PacketTransmission averages the others (each
// momentum counted alike, as the split operator's norm counts them).
std::optional<double> SpectralPacketTransmission(const Lattice& lattice,
                                                 const ScatteringRegion& region,
                                                 double waveNumber, double spread, double start);
