// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaneWaveTransmission.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using Complex = std::complex<double>;

// Momenta of the average: k0 +- 6 standard deviations of |phi|^2, where the weight has fallen
// below 1e-7 of its peak. The trapezoid rule on the Gaussian converges faster than any power,
// but T(k) of a scatterer of width L has resonances about pi / L apart in k: the momenta lie
// at most a quarter of that apart, and at least 81 of them.
constexpr int kFewestMomenta = 81;
constexpr double kReach = 6.0;

int MomentaFor(const Lattice& lattice, const ScatteringRegion& region, double sigma)
{
    const double width = (region.end - region.begin) * lattice.dx;
    const double spacing = 3.141592653589793 / (4.0 * width);
    const double needed = std::ceil(2.0 * kReach * sigma / spacing) + 1.0;
    return static_cast<int>(std::min(std::max<double>(kFewestMomenta, needed), 100001.0));
}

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

namespace {

// cos(kappa w) and sin(kappa w) / kappa for kappa^2 = kappa2, real whether the wave runs
// (kappa2 > 0) or decays (kappa2 < 0, where they are cosh and sinh): the power series in
// x = kappa2 w^2 for the thin pieces of single grid cells, which needs no root and no sine.
struct PieceMatrix
{
    double cosine;
    double sinc;  // sin(kappa w) / kappa; w where kappa = 0
};

// 1 / ((2n - 1) 2n) and 1 / (2n (2n + 1)), the ratios of successive terms.
constexpr auto kCosineSteps = [] {
    std::array<double, 11> steps{};
    for (int n = 1; n <= 10; ++n)
        steps[n] = 1.0 / ((2.0 * n - 1.0) * (2.0 * n));
    return steps;
}();
constexpr auto kSincSteps = [] {
    std::array<double, 11> steps{};
    for (int n = 1; n <= 10; ++n)
        steps[n] = 1.0 / ((2.0 * n) * (2.0 * n + 1.0));
    return steps;
}();

PieceMatrix Carry(double kappa2, double width)
{
    const double x = kappa2 * width * width;
    if (std::fabs(x) < 0.5) {
        // Horner's form of sum (-x)^n / (2n)! and sum (-x)^n / (2n + 1)!: the terms fall by
        // x / ((2n + 1)(2n + 2)) each; those left out are below 1e-17 (|x| < 0.05, as in one
        // grid cell at any energy a grid carries: 6 terms; |x| < 0.5: 10 terms).
        double cosine = 1.0;
        double sinc = 1.0;
        for (int n = std::fabs(x) < 0.05 ? 6 : 10; n >= 1; --n) {
            cosine = 1.0 - x * kCosineSteps[n] * cosine;
            sinc = 1.0 - x * kSincSteps[n] * sinc;
        }
        return {cosine, width * sinc};
    }
    if (kappa2 > 0.0) {
        const double kappa = std::sqrt(kappa2);
        return {std::cos(kappa * width), std::sin(kappa * width) / kappa};
    }
    const double gamma = std::sqrt(-kappa2);
    return {std::cosh(gamma * width), std::sinh(gamma * width) / gamma};
}

}  // namespace

namespace {

double ContinuumTransmission(const std::vector<Piece>& pieces, double level, double k)
{
    const double energy = level + k * k;
    const double outside = std::fabs(k);
    const Complex i(0.0, 1.0);
    // The transmitted wave exp(i k x) at the right end, and (psi, psi') carried to the left
    // end across each piece of constant V, gaps of the level included:
    //   psi(x - w) = cos(kappa w) psi - sin(kappa w)/kappa psi',
    //   psi'(x - w) = kappa sin(kappa w) psi + cos(kappa w) psi',   kappa^2 = E - V,
    // a real matrix, exact also where E = V.
    const double right = pieces.back().end;
    Complex psi = std::exp(i * (outside * right));
    Complex slope = i * outside * psi;
    double x = right;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        for (const auto& [from, v] : {std::pair{piece->end, level},
                                      std::pair{piece->begin, piece->potential}}) {
            if (from == x)
                continue;  // no gap between two pieces
            const double kappa2 = energy - v;
            const PieceMatrix m = Carry(kappa2, x - from);
            const Complex newPsi = m.cosine * psi - m.sinc * slope;
            slope = (kappa2 * m.sinc) * psi + m.cosine * slope;
            psi = newPsi;
            x = from;
        }
    }
    // psi = A exp(i k x) + B exp(-i k x) at the left end.
    const Complex incoming = (psi + slope / (i * outside)) / (2.0 * std::exp(i * (outside * x)));
    return 1.0 / std::norm(incoming);
}

}  // namespace

double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region, double k)
{
    return ContinuumTransmission(Pieces(lattice, region), region.level, k);
}

std::optional<TheoryTransmission> PacketTransmission(const Lattice& lattice,
                                                     const ScatteringRegion& region,
                                                     double waveNumber, double spread)
{
    if (!region.scatterer)
        return std::nullopt;
    const double sigma = 1.0 / std::sqrt(spread);  // of |phi(k)|^2
    const std::vector<Piece> pieces = Pieces(lattice, region);
    TheoryTransmission average;
    double weights = 0.0;
    const int momenta = MomentaFor(lattice, region, sigma);
    for (int n = 0; n < momenta; ++n) {
        const double offset = kReach * sigma * (2.0 * n / (momenta - 1) - 1.0);
        const double k = waveNumber + offset;
        const double weight = std::exp(-0.5 * (offset / sigma) * (offset / sigma)) *
                              (n == 0 || n == momenta - 1 ? 0.5 : 1.0);
        average.grid += weight * GridTransmission(lattice, region, k);
        average.continuum += weight * ContinuumTransmission(pieces, region.level, k);
        weights += weight;
    }
    average.grid /= weights;
    average.continuum /= weights;
    return average;
}
