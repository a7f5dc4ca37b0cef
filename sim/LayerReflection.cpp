// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayerReflection.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

using Complex = std::complex<double>;

// Momenta of the average: k0 +- 6 standard deviations of |phi|^2, in this many steps.
constexpr double kReach = 6.0;
constexpr int kMomenta = 101;

// The reflection of exp(i q j) of lattice momentum q at energy `energy` (scheme units) by the
// right layer, its points [begin, points) with the wall at the last one: the solution that
// vanishes there, carried to two points before the layer and split into A e^{iqj} + B e^{-iqj}.
// The left layer is its mirror image, indices i -> points - 1 - i.
double Reflection(const Lattice& lattice, const CAbsorbingLayers& layers, bool right, double energy,
                  double level)
{
    const int points = lattice.points;
    const auto at = [&](int j) { return right ? j : points - 1 - j; };  // the right layer's j
    const int begin = right ? layers.RightBegin() : points - layers.LeftEnd();
    const double s = (energy - level) * lattice.dx2 / 4.0;
    if (!(s > 0.0 && s < 1.0))
        return 0.0;
    const double q = 2.0 * std::asin(std::sqrt(s));
    Complex next = 0.0;  // psi at the wall
    Complex here = 1.0;
    for (int j = points - 2; j >= begin - 1; --j) {
        const int i = at(j);
        const Complex a = 2.0 + lattice.dx2 * Complex(lattice.potential[i] - energy, -layers.Rate(i));
        const Complex before = a * here - next;
        next = here;
        here = before;
        if (std::abs(here) > 1e150) {
            here *= 1e-150;
            next *= 1e-150;
        }
    }
    // here = psi_(begin - 2), next = psi_(begin - 1), both outside the layer.
    const int j0 = begin - 2;
    const Complex e0 = std::polar(1.0, q * j0);
    const Complex e1 = std::polar(1.0, q * (j0 + 1));
    // A e0 + B / e0 = here, A e1 + B / e1 = next.
    const Complex determinant = e0 / e1 - e1 / e0;
    const Complex incoming = (here / e1 - next / e0) / determinant;
    const Complex reflected = (e0 * next - e1 * here) / determinant;
    return std::norm(reflected / incoming);
}

}  // namespace

double LayerReflection(const Lattice& lattice, const CAbsorbingLayers& layers, double waveNumber,
                       double spread)
{
    if (layers.Empty() || lattice.points < 4 || layers.LeftEnd() < 1 ||
        layers.RightBegin() > lattice.points - 1)
        return 0.0;
    const double sigma = 1.0 / std::sqrt(spread);
    double largest = 0.0;
    for (const bool right : {true, false}) {
        // The level beside the layer, and the packet's energy above the side it starts on
        // (the layers' inner edges share the flat levels a scatterer has beside them).
        const double level = lattice.potential[right ? layers.RightBegin() - 1 : layers.LeftEnd()];
        double weights = 0.0;
        double sum = 0.0;
        for (int n = 0; n < kMomenta; ++n) {
            const double k = std::fabs(waveNumber) + kReach * sigma * (2.0 * n / (kMomenta - 1) - 1.0);
            const double weight = std::exp(-0.5 * std::pow((k - std::fabs(waveNumber)) / sigma, 2));
            const double q = k * lattice.dx;
            const double energy = level + (4.0 / lattice.dx2) * std::pow(std::sin(q / 2.0), 2);
            weights += weight;
            sum += weight * Reflection(lattice, layers, right, energy, level);
        }
        largest = std::max(largest, sum / weights);
    }
    return largest;
}
