#pragma once

#include "Amplitude.h"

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
// keeps |g| <= 1 for every c >= 0 wherever the scheme itself is stable (dt |E| <= 1). It is
// computed after the plain step, from its result, as
//   next = ((next - prev) * b) + (prev * a),   a = (1 - c) / (1 + c),   b = 1 / (1 + c).
class CAbsorbingLayers
{
public:
    // eta0 = kStrength * k^2.
    static constexpr double kStrength = 1.0;

    // Layers of the given width (box units) for a grid of J points; no layers for width 0.
    void Build(int points, double dx, double timeStep, double waveNumber, double width);
    void Clear() { Build(0, 0.0, 0.0, 0.0, 0.0); }

    bool Empty() const { return m_factors.empty(); }
    double Width() const { return m_width; }
    // The damping rate eta at point i, scheme units (0 outside the layers).
    double Rate(int i) const;

    // Turns the plain step's result into the damped one at the layer points in [first, end).
    void Apply(Amplitude* next, const Amplitude* previous, int first, int end) const;

private:
    struct Factors
    {
        double a;  // (1 - c) / (1 + c)
        double b;  // 1 / (1 + c)
    };
    void ApplyRange(Amplitude* next, const Amplitude* previous, int from, int to) const;

    double m_width = 0.0;
    int m_points = 0;
    int m_leftEnd = 0;      // the left layer: points 0 ... m_leftEnd - 1
    int m_rightBegin = 0;   // the right layer: points m_rightBegin ... J - 1
    std::vector<Factors> m_factors;  // per point of the left layer, then of the right layer
    std::vector<double> m_rates;     // eta, in the same order
};
