// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExactFirstStep.h"

#include "Hamiltonian.h"
#include "StabilityBound.h"
#include "SturmCount.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// The series is cut after its last coefficient above this share of the largest, or above the
// coefficients' own rounding where that is larger: sums of `count` doubles err by about
// eps sqrt(count) of the largest. The second mode is then excited with a weight of about this
// size.
constexpr double kSeriesTail = 1e-14;

double TailFor(int count)
{
    return std::max(kSeriesTail, 8.0 * 2.220446049250313e-16 * std::sqrt(double(count)));
}
// Up to dt max|E| = 0.9999 of the stability bound the series needs fewer terms.
constexpr int kMostTerms = 4096;

// y = (H - centre) x / half on the points a step updates (fixed ends: the walls stay zero),
// the real and the imaginary parts alike.
struct ScaledHamiltonian
{
    const Lattice& lattice;
    double centre;
    double half;

    void Apply(const std::vector<Amplitude>& x, std::vector<Amplitude>& y) const
    {
        const int points = lattice.points;
        const int last = lattice.Last();
        const bool periodic = lattice.Periodic();
        for (int i = 0; i < points; ++i) {
            if (!periodic && (i == 0 || i == last)) {
                y[static_cast<std::size_t>(i)] = Amplitude{0.0, 0.0};
                continue;
            }
            const auto at = [&](int j) { return x[static_cast<std::size_t>(j)]; };
            const Amplitude l = at(i == 0 ? last : i - 1);
            const Amplitude c = at(i);
            const Amplitude r = at(i == last ? 0 : i + 1);
            const double v = lattice.potential[i];
            y[static_cast<std::size_t>(i)] = {
                (HamiltonianTerm(l.re, c.re, r.re, v, lattice.dx2) - centre * c.re) / half,
                (HamiltonianTerm(l.im, c.im, r.im, v, lattice.dx2) - centre * c.im) / half};
        }
    }
};

// Chebyshev coefficients of f on [-1, 1] from its values at the Chebyshev-Gauss points, the
// count doubled until the coefficients above the tail all lie in the first half; c_0 is halved
// for Clenshaw's sum. Empty when no count up to the most converges.
template <typename Function>
std::vector<double> ChebyshevCoefficients(Function f)
{
    for (int count = 64; count <= kMostTerms; count *= 2) {
        std::vector<double> values(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j)
            values[static_cast<std::size_t>(j)] = f(std::cos(kPi * (j + 0.5) / count));
        std::vector<double> coefficients(static_cast<std::size_t>(count));
        double largest = 0.0;
        for (int k = 0; k < count; ++k) {
            double sum = 0.0;
            for (int j = 0; j < count; ++j)
                sum += values[static_cast<std::size_t>(j)] * std::cos(kPi * k * (j + 0.5) / count);
            coefficients[static_cast<std::size_t>(k)] = 2.0 * sum / count;
            largest = std::max(largest, std::fabs(coefficients[static_cast<std::size_t>(k)]));
        }
        coefficients[0] /= 2.0;
        int used = count;
        while (used > 1 && std::fabs(coefficients[static_cast<std::size_t>(used - 1)]) <=
                               TailFor(count) * largest)
            --used;
        if (used <= count / 2) {
            coefficients.resize(static_cast<std::size_t>(used));
            return coefficients;
        }
    }
    return {};
}

}  // namespace

std::optional<std::vector<Amplitude>> ExactFirstLevel(const Lattice& lattice, double timeStep,
                                                     const Amplitude* initial)
{
    if (lattice.points < 4 || !IsStableTimeStep(lattice, timeStep))
        return std::nullopt;
    // The spectrum's ends, each by bisection to 1e-14 of its extent, widened by as much.
    const GridHamiltonian h = UpdatedHamiltonian(lattice);
    const auto [lowestV, highestV] = std::minmax_element(h.potential, h.potential + h.size);
    const double radius = 2.0 * std::fabs(h.offDiagonal);
    const double below = h.diagonalShift + *lowestV - radius;
    const double above = h.diagonalShift + *highestV + radius;
    const double margin = 1e-13 * std::max(std::fabs(below), std::fabs(above));
    const double lowest = BisectEigenvalue(h, 1, below, above) - margin;
    const double highest = BisectEigenvalue(h, h.size, below, above) + margin;
    const ScaledHamiltonian scaled{lattice, (highest + lowest) / 2.0, (highest - lowest) / 2.0};
    if (!(timeStep * std::max(std::fabs(lowest), std::fabs(highest)) < 1.0))
        return std::nullopt;  // stable only by less than the margin
    const std::vector<double> c = ChebyshevCoefficients([&](double t) {
        const double x = timeStep * (scaled.centre + scaled.half * t);
        return std::sqrt(1.0 - x * x);
    });
    if (c.empty())
        return std::nullopt;

    // Clenshaw: b_k = c_k x + 2 A b_(k+1) - b_(k+2); f(A) x = c_0 x + A b_1 - b_2 (c_0 halved).
    const auto count = static_cast<std::size_t>(lattice.points);
    std::vector<Amplitude> x(initial, initial + count);
    if (!lattice.Periodic())
        x.front() = x.back() = Amplitude{0.0, 0.0};  // the walls hold zero
    std::vector<Amplitude> next(count), afterNext(count), product(count);
    for (std::size_t k = c.size() - 1; k >= 1; --k) {
        scaled.Apply(next, product);
        for (std::size_t i = 0; i < count; ++i) {
            const Amplitude b = {c[k] * x[i].re + 2.0 * product[i].re - afterNext[i].re,
                                 c[k] * x[i].im + 2.0 * product[i].im - afterNext[i].im};
            afterNext[i] = next[i];
            next[i] = b;
        }
    }
    scaled.Apply(next, product);
    // psi(dt) = f(H) psi(0) - i dt H psi(0), and H psi(0) = centre x + half A x.
    std::vector<Amplitude> ax(count);
    scaled.Apply(x, ax);
    std::vector<Amplitude> first(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Amplitude root = {c[0] * x[i].re + product[i].re - afterNext[i].re,
                                c[0] * x[i].im + product[i].im - afterNext[i].im};
        const Amplitude hx = {scaled.centre * x[i].re + scaled.half * ax[i].re,
                              scaled.centre * x[i].im + scaled.half * ax[i].im};
        first[i] = {root.re + timeStep * hx.im, root.im - timeStep * hx.re};
    }
    if (!lattice.Periodic())
        first.front() = first.back() = Amplitude{0.0, 0.0};
    return first;
}
