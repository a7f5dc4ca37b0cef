// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScatteringRegion.h"

#include "AbsorbingLayers.h"

#include <cmath>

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
    const double left = v[region.begin];
    const double right = v[region.end - 1];
    // A side that is not finite carries no wave to compare with; sides at two levels (a step)
    // must each be flat for more than one point, or any slope would count as a step.
    if (!std::isfinite(left) || !std::isfinite(right))
        return region;
    if (left != right && (v[region.begin + 1] != left || v[region.end - 2] != right))
        return region;
    region.scatterer = true;
    region.level = left;
    region.rightLevel = right;
    int first = region.begin;
    while (first < region.end && v[first] == left)
        ++first;
    if (first == region.end)
        return region;  // flat: the whole region
    int last = region.end - 1;
    while (last >= first && v[last] == right)
        --last;
    region.begin = first;
    region.end = last + 1;
    return region;
}
