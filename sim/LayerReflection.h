// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AbsorbingLayers.h"
#include "Lattice.h"

// What the absorbing layers send back of the packet instead of swallowing it: a layer thin
// against the packet's wavelengths reflects (17 % of a free packet at J = 2000 from a layer of
// 0.005, 2.7 % from 0.01, 7e-4 from 0.02, below 1e-8 from 0.05), and T and R are then off by
// as much. The grid's plane waves of the packet's momenta (|phi|^2 ~ exp(-(k - k0)^2 spread / 2))
// against each layer, as H with the layer's damping -i eta holds them, the wall behind it,
// averaged over those momenta; the larger of the two layers'. 0 without layers. A ring's layer
// is taken with the wall of a fixed end behind it, which reflects at most as much.
double LayerReflection(const Lattice& lattice, const CAbsorbingLayers& layers, double waveNumber,
                       double spread);
