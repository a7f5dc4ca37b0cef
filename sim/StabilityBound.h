// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lattice.h"

// When the leapfrog scheme stays bounded. One step is psi(n+1) = psi(n-1) - 2i dt H psi(n)
// with H = -D2 + V, D2 the three-point second difference with the lattice's boundary.
// For an eigenvalue E of H the two roots g of g^2 + 2i dt E g - 1 = 0 have |g| = 1 exactly
// while dt |E| <= 1 (a double root, growing linearly, at equality), so the scheme stays
// bounded exactly while dt * max|E| < 1.
struct StabilityBound
{
    bool finitePotential = true;
    int firstNonFinitePoint = -1;  // the first grid point whose potential is not finite
    double spectralRadius = 0.0;   // max |E|, scheme units
    double timeStepLimit = 0.0;    // 1 / spectralRadius: stable for dt below it
    // The simpler sufficient bound max(|V_min|, V_max + 4/dx^2) and its limit for dt.
    double simpleBound = 0.0;
    double simpleTimeStepLimit = 0.0;

    // False when dt (half the step factor) reaches the limit or the potential is not finite.
    bool IsStable(double timeStep) const
    {
        return finitePotential && timeStep * spectralRadius < 1.0;
    }
};

// Whether the scheme stays bounded with this time step, dt * max|E| < 1: two Sturm counts,
// O(J), cheap enough for every set-up. Requires a lattice of J >= 4 points.
bool IsStableTimeStep(const Lattice& lattice, double timeStep);

// The bound itself, for messages. Requires a lattice of J >= 4 points. The eigenvalues are
// found by bisection on Sturm counts, O(J) per count, to a relative accuracy of about 1e-13.
StabilityBound ComputeStabilityBound(const Lattice& lattice);
