// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaneWaveTransmission.h"

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.141592653589793;

// Transfer matrices grow like exp(width * sqrt(V)) under a high barrier; past this size both
// the solution's values are scaled down together, which changes no ratio and no sign.
constexpr double kRescaleAbove = 1e150;
constexpr double kRescaleBy = 1e-150;

// The wave number of a side at energy E on the grid: (4/dx^2) sin^2(q/2) = E - level, or none
// where that side's band holds no wave of this energy.
std::optional<double> GridWaveNumber(double energy, double level, double dx2)
{
    const double s = (energy - level) * dx2 / 4.0;
    if (!(s > 0.0 && s < 1.0))
        return std::nullopt;
    return 2.0 * std::asin(std::sqrt(s));
}

std::optional<double> ContinuumWaveNumber(double energy, double level)
{
    if (!(energy > level))
        return std::nullopt;
    return std::sqrt(energy - level);
}

// The grid's transmission with the two sides' q known: exp(i qRight j) carried back through
// the region to the left side's A exp(i qLeft j) + B exp(-i qLeft j).
double GridTransmission(const Lattice& lattice, const ScatteringRegion& region, double energy,
                        double qLeft, double qRight)
{
    const Complex i(0.0, 1.0);
    const int b = region.begin;
    const int e = region.end;
    // The transmitted wave at j = e - 1 and e, carried back to j = b - 1 and b.
    Complex right = std::exp(i * (qRight * e));
    Complex here = std::exp(i * (qRight * (e - 1)));
    double scale = 1.0;  // of right and here against the transmitted wave
    for (int j = e - 1; j >= b; --j) {
        const double a = 2.0 + lattice.dx2 * (lattice.potential[j] - energy);
        const Complex left = a * here - right;
        right = here;
        here = left;
        if (std::abs(here.real()) + std::abs(here.imag()) > kRescaleAbove) {
            here *= kRescaleBy;
            right *= kRescaleBy;
            scale *= kRescaleBy;
        }
    }
    // psi_(b-1) = here, psi_b = right = A exp(i q j) + B exp(-i q j) on the left.
    const Complex incoming = (right - std::exp(-i * qLeft) * here) /
                             (std::exp(i * (qLeft * b)) * (1.0 - std::exp(-2.0 * i * qLeft)));
    const double flux = qRight == qLeft ? 1.0 : std::sin(qRight) / std::sin(qLeft);
    // |incoming / scale|^2 without forming a square beyond the doubles.
    const double amplitude = std::abs(incoming) / scale;
    return flux / amplitude / amplitude;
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

// psi and psi' of a real or complex solution, carried leftwards across the pieces:
//   psi(x - w) = cos(kappa w) psi - sin(kappa w)/kappa psi',
//   psi'(x - w) = kappa sin(kappa w) psi + cos(kappa w) psi',   kappa^2 = E - V,
// a real matrix, exact also where E = V. `visit` sees each piece's start and end values.
template <typename Value, typename Visit>
double CarryLeft(const std::vector<Piece>& pieces, double energy, Value& psi, Value& slope,
                 Visit visit)
{
    double scale = 1.0;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        const double kappa2 = energy - piece->potential;
        const double width = piece->end - piece->begin;
        const PieceMatrix m = Carry(kappa2, width);
        const Value newPsi = m.cosine * psi - m.sinc * slope;
        const Value newSlope = (kappa2 * m.sinc) * psi + m.cosine * slope;
        visit(kappa2, width, psi, slope, newPsi);
        psi = newPsi;
        slope = newSlope;
        if (std::abs(psi) + std::abs(slope) * width > kRescaleAbove) {
            psi *= kRescaleBy;
            slope *= kRescaleBy;
            scale *= kRescaleBy;
        }
    }
    return scale;
}

// Where the continuum's region begins and ends, box units: the outer edges of its cells, or
// for a bare step the middle of the bond between its sides.
double LeftEdge(const Lattice& lattice, const ScatteringRegion& region)
{
    return (region.begin - 0.5) * lattice.dx;
}

double RightEdge(const Lattice& lattice, const ScatteringRegion& region)
{
    return (region.end - 0.5) * lattice.dx;
}

double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region,
                             const std::vector<Piece>& pieces, double energy, double kLeft,
                             double kRight)
{
    const Complex i(0.0, 1.0);
    // The transmitted wave exp(i k x) at the right end, carried to the left end.
    const double right = RightEdge(lattice, region);
    Complex psi = std::exp(i * (kRight * right));
    Complex slope = i * kRight * psi;
    const double scale = CarryLeft(pieces, energy, psi, slope, [](auto...) {});
    // psi = A exp(i k x) + B exp(-i k x) at the left end.
    const double left = LeftEdge(lattice, region);
    const Complex incoming = (psi + slope / (i * kLeft)) / (2.0 * std::exp(i * (kLeft * left)));
    const double flux = kRight == kLeft ? 1.0 : kRight / kLeft;
    const double amplitude = std::abs(incoming) / scale;
    return flux / amplitude / amplitude;
}

// The angle in [0, pi) of the line through (u, v), cut where v = 0.
double LineAngle(double u, double v)
{
    double angle = std::atan2(v, u);
    if (angle < 0.0)
        angle += kPi;
    return angle >= kPi ? 0.0 : angle;
}

}  // namespace

double GridTransmissionAt(const Lattice& lattice, const ScatteringRegion& region, double energy)
{
    const auto qLeft = GridWaveNumber(energy, region.level, lattice.dx2);
    const auto qRight = region.Step() ? GridWaveNumber(energy, region.rightLevel, lattice.dx2)
                                      : qLeft;
    if (!qLeft || !qRight)
        return 0.0;
    return GridTransmission(lattice, region, energy, *qLeft, *qRight);
}

double GridTransmission(const Lattice& lattice, const ScatteringRegion& region, double k)
{
    const double q = std::fabs(k) * lattice.dx;
    const double energy = region.level + (4.0 / lattice.dx2) * std::pow(std::sin(q / 2.0), 2);
    if (!region.Step())
        return GridTransmission(lattice, region, energy, q, q);
    const auto qRight = GridWaveNumber(energy, region.rightLevel, lattice.dx2);
    return qRight ? GridTransmission(lattice, region, energy, q, *qRight) : 0.0;
}

double ContinuumTransmissionAt(const Lattice& lattice, const ScatteringRegion& region,
                               double energy)
{
    const auto kLeft = ContinuumWaveNumber(energy, region.level);
    const auto kRight = region.Step() ? ContinuumWaveNumber(energy, region.rightLevel) : kLeft;
    if (!kLeft || !kRight)
        return 0.0;
    return ContinuumTransmission(lattice, region, Pieces(lattice, region), energy, *kLeft,
                                 *kRight);
}

double ContinuumTransmission(const Lattice& lattice, const ScatteringRegion& region, double k)
{
    const double kLeft = std::fabs(k);
    const double energy = region.level + k * k;
    const auto kRight = region.Step() ? ContinuumWaveNumber(energy, region.rightLevel) : kLeft;
    if (!kRight)
        return 0.0;
    return ContinuumTransmission(lattice, region, Pieces(lattice, region), energy, kLeft,
                                 *kRight);
}

double GridPhase(const Lattice& lattice, const ScatteringRegion& region, double energy)
{
    // psi_e = 0, psi_(e-1) = 1, carried to psi_(b-1); a sign change between neighbours is a
    // node. The last pair's angle is cut where psi_(b-1) = 0, where a node appears or goes.
    double right = 0.0;
    double here = 1.0;
    int nodes = 0;
    for (int j = region.end - 1; j >= region.begin; --j) {
        const double a = 2.0 + lattice.dx2 * (lattice.potential[j] - energy);
        const double left = a * here - right;
        if ((left < 0.0 && here > 0.0) || (left > 0.0 && here < 0.0))
            ++nodes;
        right = here;
        here = left;
        if (std::fabs(here) > kRescaleAbove) {
            here *= kRescaleBy;
            right *= kRescaleBy;
        }
    }
    return kPi * nodes - LineAngle(right, here);
}

double ContinuumPhase(const Lattice& lattice, const ScatteringRegion& region, double energy)
{
    // psi = 0, psi' = 1 at the right end, carried leftwards; the zeros of psi counted piece
    // by piece, the angle of (psi' / s, psi) at the left end cut where psi = 0.
    const std::vector<Piece> pieces = Pieces(lattice, region);
    const double s = 1.0 / lattice.dx;
    double psi = 0.0;
    double slope = 1.0;
    long long zeros = 0;
    CarryLeft(pieces, energy, psi, slope,
              [&](double kappa2, double width, double from, double fromSlope, double to) {
                  if (kappa2 > 0.0) {
                      // Leftwards psi runs as R sin(kappa w + beta): zeros at kappa w + beta = n pi.
                      const double kappa = std::sqrt(kappa2);
                      const double beta = std::atan2(from, -fromSlope / kappa);
                      zeros += static_cast<long long>(std::floor((beta + kappa * width) / kPi) -
                                                      std::floor(beta / kPi));
                  } else if ((from < 0.0 && to > 0.0) || (from > 0.0 && to < 0.0)) {
                      ++zeros;  // at most one where the wave decays or is linear
                  }
              });
    return kPi * static_cast<double>(zeros) - LineAngle(slope / s, psi);
}
