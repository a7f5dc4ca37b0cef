// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExactFirstStep.h"

#include <optional>

// The original packet's width, the standard deviation of |psi(x, 0)|^2: sqrt(0.005 / 4).
inline constexpr double kOriginalPacketWidth = 0.035355339059327376;

// What a set-up may change beyond the original experiments. Every default reproduces them bit
// for bit: the wave number 566, the original Gaussian, a packet moving to the right from the
// potential's own start point, and no absorbing edges.
struct PhysicsOptions
{
    double energy = 1.0;                // the packet's mean kinetic energy, energy units
    std::optional<double> width;        // the standard deviation of |psi(x, 0)|^2, box units
    int direction = +1;                 // +1 to the right, -1 to the left
    std::optional<double> start;        // x0, box units; none: the potential's own
    double absorbingWidth = 0.0;        // layers at both ends, box units; 0: none
    FirstStep firstStep = FirstStep::Euler;  // how the packet's second level is made

    // k = 566 sqrt(E), signed by the direction; E = 1 gives exactly 566.
    double WaveNumber() const;
    // The Gaussian's denominator: psi(x, 0) = exp(-(x - x0)^2 / spread) exp(i k x). Without a
    // width the original 0.005; with one, 4 S^2 (|psi|^2 then has the standard deviation S).
    double Spread() const;

    bool operator==(const PhysicsOptions&) const = default;
};
