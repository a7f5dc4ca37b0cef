// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Absorbing layers at both ends of the box, which swallow outgoing waves instead of
// reflecting them. In a layer H gains a damping term -i eta(x), eta rising with the square of
// the depth into the layer to eta0 at the box's ends; eta0 scales with the packet's kinetic
// energy k^2, so that the layer is as smooth, measured in wavelengths, at every energy.
//
// The damping term is taken at the average of the old and the new time level, not at the
// middle one like the rest of the step: taken there, the leapfrog amplifies it for every time
// step. Averaged, a step
//   psi(n+1) = ((1 - c) psi(n-1) - 2i dt H psi(n)) / (1 + c),   c = dt eta,
// keeps |g| <= 1 for every c >= 0 wherever the scheme itself is stable (dt |E| <= 1). The
// damped kernels (LeapfrogKernel.h) compute it at the layer points as
//   next = bracket * sb + prev * a,   sb = s / (1 + c),   a = (1 - c) / (1 + c),
// where "bracket * s + prev" is the plain step (s = 2 dt, the step factor).
class CAbsorbingLayers
{
public:
    // eta0 = kStrength * k^2.
    static constexpr double kStrength = 1.0;

    // Layers of the given width (box units) for a grid of J points and the step factor
    // s = 2 dt; no layers for width 0.
    void Build(int points, double dx, double stepFactor, double waveNumber, double width);
    void Clear() { Build(0, 0.0, 0.0, 0.0, 0.0); }

    bool Empty() const { return m_rates.empty(); }
    double Width() const { return m_width; }
    // The left layer holds the points 0 ... LeftEnd() - 1, the right one RightBegin() ... J - 1.
    int LeftEnd() const { return m_leftEnd; }
    int RightBegin() const { return m_rightBegin; }
    // The damping rate eta at point i, scheme units (0 outside the layers).
    double Rate(int i) const;
    // The factors sb and a of the points from i on within its layer, each twice (for re and
    // im), as the damped kernels take them; i lies in a layer.
    const double* StepFactors(int i) const { return m_stepFactors.data() + 2 * Index(i); }
    const double* KeepFactors(int i) const { return m_keepFactors.data() + 2 * Index(i); }

private:
    std::size_t Index(int i) const
    {
        return static_cast<std::size_t>(i < m_leftEnd ? i : m_leftEnd + (i - m_rightBegin));
    }

    double m_width = 0.0;
    int m_leftEnd = 0;
    int m_rightBegin = 0;
    std::vector<double> m_rates;   // eta per point of the left layer, then of the right layer
    // In the same order, twice each (for re and im):
    std::vector<double> m_stepFactors;  // sb = s / (1 + c), c = dt eta
    std::vector<double> m_keepFactors;  // a = (1 - c) / (1 + c)
};
