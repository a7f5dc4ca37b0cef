// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScatteringRegion.h"

#include "AbsorbingLayers.h"

ScatteringRegion FindScatteringRegion(const Lattice& lattice, double layerWidth)
{
    // The layers' own extent, as the propagator builds them (their damping needs no wave
    // number to know where they end).
    CAbsorbingLayers layers;
    layers.Build(lattice.points, lattice.dx, 1.0, 1.0, layerWidth);
    ScatteringRegion region;
    region.begin = layers.LeftEnd();
    region.end = layers.RightBegin();
    if (region.end - region.begin < 2)
        return region;
    const double* v = lattice.potential;
    const double level = v[region.begin];
    if (v[region.end - 1] != level)
        return region;  // no scatterer: the two sides differ
    region.scatterer = true;
    region.level = level;
    int first = region.begin;
    int last = region.end - 1;
    while (first <= last && v[first] == level)
        ++first;
    while (last >= first && v[last] == level)
        --last;
    if (first <= last) {
        region.begin = first;
        region.end = last + 1;
    }
    return region;
}
