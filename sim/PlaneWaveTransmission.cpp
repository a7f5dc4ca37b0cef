// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaneWaveTransmission.h"

#include <cmath>
#include <complex>
#include <vector>

namespace {

using Complex = std::complex<double>;

// Momenta of the average: k0 +- 6 standard deviations of |phi|^2, where the weight has fallen
// below 1e-7 of its peak; the trapezoid rule on a Gaussian converges faster than any power.
constexpr int kMomenta = 201;
constexpr double kReach = 6.0;

// A piece of constant potential [begin, end) (box units) of the continuum's potential.
struct Piece
{
    double begin;
    double end;
    double potential;
};

std::vector<Piece> Pieces(const Lattice& lattice, const ScatteringRegion& region)
{
    std::vector<Piece> pieces;
    for (int j = region.begin; j < region.end; ++j) {
        const double v = lattice.potential[j];
        const double left = (j - 0.5) * lattice.dx;
        const double right = (j + 0.5) * lattice.dx;
        if (!pieces.empty() && pieces.back().potential == v)
            pieces.back().end = right;
        else
            pieces.push_back({left, right, v});
    }
    return pieces;
}

}  // namespace

double GridTransmission(const Lattice& lattice, const ScatteringRegion& region, double k)
{
    const double q = std::fabs(k) * lattice.dx;
    const double energy = region.level + (4.0 / lattice.dx2) * std::pow(std::sin(q / 2.0), 2);
    const Complex i(0.0, 1.0);
    const int b = region.begin;
    const int e = region.end;
    // The transmitted wave exp(i q j) on the right, at j = e - 1 and e, carried back through
    // the region to j = b - 1 and b.
    Complex right = std::exp(i * (q * e));
    Complex here = std::exp(i * (q * (e - 1)));
    for (int j = e - 1; j >= b; --j) {
        const double a = 2.0 + lattice.dx2 * (lattice.potential[j] - energy);
        const Complex left = a * here - right;
        right = here;
        here = left;
    }
    // psi_(b-1) = here, psi_b = right = A exp(i q j) + B exp(-i q j) on the left.
    const Complex incoming =
        (right - std::exp(-i * q) * here) / (std::exp(i * (q * b)) * (1.0 - std::exp(-2.0 * i * q)));
    return 1.0 / std::norm(incoming);
}

double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region, double k)
{
    const double energy = region.level + k * k;
    const double outside = std::fabs(k);
    const Complex i(0.0, 1.0);
    std::vector<Piece> pieces = Pieces(lattice, region);
    // The transmitted wave exp(i k x) at the right end, and (psi, psi') carried to the left
    // end across each piece of constant V, gaps of the level included:
    //   psi(x - w) = cos(kappa w) psi - sin(kappa w)/kappa psi',
    //   psi'(x - w) = kappa sin(kappa w) psi + cos(kappa w) psi',   kappa^2 = E - V,
    // which stays exact where E = V (sin(kappa w)/kappa = w there).
    const double right = pieces.back().end;
    Complex psi = std::exp(i * (outside * right));
    Complex slope = i * outside * psi;
    double x = right;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        for (const auto& [from, v] : {std::pair{piece->end, region.level},
                                      std::pair{piece->begin, piece->potential}}) {
            const double width = x - from;
            const Complex kappa = std::sqrt(Complex(energy - v, 0.0));
            const Complex kw = kappa * width;
            const Complex sinc = std::abs(kw) < 1e-4 ? width * (1.0 - kw * kw / 6.0)
                                                     : std::sin(kw) / kappa;
            const Complex c = std::cos(kw);
            const Complex newPsi = c * psi - sinc * slope;
            slope = kappa * kappa * sinc * psi + c * slope;
            psi = newPsi;
            x = from;
        }
    }
    // psi = A exp(i k x) + B exp(-i k x) at the left end.
    const Complex incoming = (psi + slope / (i * outside)) / (2.0 * std::exp(i * (outside * x)));
    return 1.0 / std::norm(incoming);
}

std::optional<TheoryTransmission> PacketTransmission(const Lattice& lattice,
                                                     const ScatteringRegion& region,
                                                     double waveNumber, double spread)
{
    if (!region.scatterer)
        return std::nullopt;
    const double sigma = 1.0 / std::sqrt(spread);  // of |phi(k)|^2
    TheoryTransmission average;
    double weights = 0.0;
    for (int n = 0; n < kMomenta; ++n) {
        const double offset = kReach * sigma * (2.0 * n / (kMomenta - 1) - 1.0);
        const double k = waveNumber + offset;
        const double weight = std::exp(-0.5 * (offset / sigma) * (offset / sigma)) *
                              (n == 0 || n == kMomenta - 1 ? 0.5 : 1.0);
        average.grid += weight * GridTransmission(lattice, region, k);
        average.continuum += weight * ContinuumTransmission(lattice, region, k);
        weights += weight;
    }
    average.grid /= weights;
    average.continuum /= weights;
    return average;
}
