#pragma once

#include "Amplitude.h"

#include <cstddef>
#include <vector>

// The damping of a layer over count doubles (re and im of consecutive points):
// out = ((out + old) * scale) - old, with AVX2 when vectors is true and the processor has it.
void DampLayer(double* out, const double* old, const double* scale, std::size_t count, bool vectors);
bool CanDampWithVectors();

// Absorbing layers at both ends of the box, which swallow outgoing waves instead of
// reflecting them. In a layer H gains a damping term -i eta(x), eta rising with the square of
// the depth into the layer to eta0 at the box's ends; eta0 scales with the packet's kinetic
// energy k^2, so that the layer is as smooth, measured in wavelengths, at every energy.
//
// The damping term is taken at the average of the old and the new time level, not at the
// middle one like the rest of the step: taken there, the leapfrog amplifies it for every time
// step. Averaged, a step
//   psi(n+1) = ((1 - c) psi(n-1) - 2i dt H psi(n)) / (1 + c),   c = dt eta,
// keeps |g| <= 1 for every c >= 0 wherever the scheme itself is stable (dt |E| <= 1). With
// the plain step's result next = psi(n-1) - 2i dt H psi(n) this is
//   next' = ((next + prev) * b) - prev,   b = 1 / (1 + c),
// computed after the plain step at the layer points only, with vector instructions where the
// processor has them (each lane doing the same operations: the same bits).
class CAbsorbingLayers
{
public:
    // eta0 = kStrength * k^2.
    static constexpr double kStrength = 1.0;

    // Layers of the given width (box units) for a grid of J points; no layers for width 0.
    void Build(int points, double dx, double timeStep, double waveNumber, double width);
    void Clear() { Build(0, 0.0, 0.0, 0.0, 0.0); }

    bool Empty() const { return m_rates.empty(); }
    // The left layer holds the points 0 ... LeftEnd() - 1, the right one RightBegin() ... J - 1.
    int LeftEnd() const { return m_leftEnd; }
    int RightBegin() const { return m_rightBegin; }
    double Width() const { return m_width; }
    // The damping rate eta at point i, scheme units (0 outside the layers).
    double Rate(int i) const;

    // Turns the plain step's result into the damped one at the layer points in [first, end).
    void Apply(Amplitude* next, const Amplitude* previous, int first, int end) const;
    // The straightforward loop instead of the vector one (the same bits); for tests.
    void UseVectors(bool vectors) { m_vectors = vectors && CanDampWithVectors(); }

private:
    void ApplyRange(Amplitude* next, const Amplitude* previous, int from, int to) const;

    bool m_vectors = CanDampWithVectors();
    double m_width = 0.0;
    int m_points = 0;
    int m_leftEnd = 0;      // the left layer: points 0 ... m_leftEnd - 1
    int m_rightBegin = 0;   // the right layer: points m_rightBegin ... J - 1
    // Per point of the left layer, then of the right layer:
    std::vector<double> m_scale;    // b = 1 / (1 + c), twice (for re and im)
    std::vector<double> m_rates;    // eta, once
};
