// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"

// The points where a potential scatters: between absorbing layers of the given width (without
// layers: on the whole grid), the points whose potential differs from its value at the
// layers' inner edges, when those two values are equal (a scatterer: the potential levels off
// on both sides). Transmission and
// reflection are what passes it to the right and to the left.
struct ScatteringRegion
{
    bool scatterer = false;  // the potential levels off to one value on both sides
    double level = 0.0;      // that value, scheme units
    // The points [begin, end); for a flat potential, or one that is no scatterer, all points
    // between the layers.
    int begin = 0;
    int end = 0;
};

ScatteringRegion FindScatteringRegion(const Lattice& lattice, double layerWidth);
