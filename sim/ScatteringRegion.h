// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"

// The points where a potential scatters: between absorbing layers of the given width (without
// layers: on the whole grid), the points between the potential's two flat sides. The left side
// is the run of points from the layers' inner edge on that keep the value there, the right
// side likewise; the two values may differ (a step). Transmission and reflection are what
// passes the region to the right and to the left.
struct ScatteringRegion
{
    bool scatterer = false;  // the potential is flat next to both layers
    double level = 0.0;      // its value on the left side, scheme units
    double rightLevel = 0.0; // on the right side; the same as level but for a step
    // The points [begin, end) between the sides; empty (begin == end) for a bare step, whose
    // two sides meet at the bond begin. For a flat potential, or one that is no scatterer, all
    // points between the layers.
    int begin = 0;
    int end = 0;

    bool Step() const { return rightLevel != level; }
};

ScatteringRegion FindScatteringRegion(const Lattice& lattice, double layerWidth);
