// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Amplitude.h"
#include "Lattice.h"

#include <optional>
#include <vector>

// How the leapfrog's second level psi(dt) is made from psi(0).
enum class FirstStep {
    Euler,  // psi(0) - i dt (-D2) psi(0), without the potential: the original start
    Exact,  // the scheme's own one-step propagator, psi(0) in its physical mode alone
};

// The leapfrog psi(n+1) = psi(n-1) - 2i dt H psi(n) has two modes for each eigenvalue E of H,
// g = -i dt E +- sqrt(1 - (dt E)^2). Its physical mode, sqrt(1 - (dt E)^2) - i dt E, of modulus
// 1, carries psi(0) to
//     psi(dt) = sqrt(1 - dt^2 H^2) psi(0) - i dt H psi(0),
// and a start from these two levels excites no second mode (the Euler step does, with the
// weight (1 + s)^2 / (4 s), s = sqrt(1 - (dt E)^2): Sum |psi|^2 then swings). The square root is
// a Chebyshev series in H on its spectrum, summed by Clenshaw's recurrence: each term one
// product with H, O(J), and the terms fall geometrically while dt max|E| < 1. None where the
// step is not stable (the modes are then no longer of modulus 1) or the potential not finite.
std::optional<std::vector<Amplitude>> ExactFirstLevel(const Lattice& lattice, double timeStep,
                                                     const Amplitude* initial);
