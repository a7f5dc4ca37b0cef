// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpectralTransmission.h"

#include "sim/PlaneWaveTransmission.h"

#include <gsl/gsl_sf_expint.h>
#include <lapacke.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.141592653589793;

// (1/pi) PV integral_0^K cos(a k') / (E - k'^2) dk', E = k^2, K = pi / dx > k, by the sine and
// cosine integrals: 1 / (E - k'^2) = (1 / 2k) (1 / (k - k') + 1 / (k + k')).
double PrincipalPart(double a, double k, double K)
{
    if (a == 0.0)
        return std::log((K + k) / (K - k)) / (2.0 * k * kPi);
    const double c = std::cos(a * k);
    const double s = std::sin(a * k);
    // PV integral_0^K cos(a k') / (k - k') dk' and integral_0^K cos(a k') / (k + k') dk'.
    const double towards = c * (gsl_sf_Ci(a * k) - gsl_sf_Ci(a * (K - k))) +
                           s * (gsl_sf_Si(a * k) + gsl_sf_Si(a * (K - k)));
    const double away = c * (gsl_sf_Ci(a * (K + k)) - gsl_sf_Ci(a * k)) +
                        s * (gsl_sf_Si(a * (K + k)) - gsl_sf_Si(a * k));
    return (towards + away) / (2.0 * k * kPi);
}

}  // namespace

std::optional<double> SpectralTransmission(const Lattice& lattice, const ScatteringRegion& region,
                                           double k)
{
    const int begin = region.begin;
    const int points = region.end - region.begin;
    const double K = kPi / lattice.dx;
    if (!region.scatterer || region.Step() || points < 1 || points > kMostSpectralPoints ||
        !(k > 0.0 && k < K))
        return std::nullopt;
    // G(n) for n = 0 ... points - 1: its principal part and the outgoing waves' -i cos(k n dx) / 2k.
    std::vector<Complex> green(static_cast<std::size_t>(points));
    for (int n = 0; n < points; ++n) {
        const double a = n * lattice.dx;
        green[static_cast<std::size_t>(n)] =
            lattice.dx * Complex(PrincipalPart(a, k, K), -std::cos(k * a) / (2.0 * k));
    }
    // (1 - G V) psi = psi0 on the region's points, column-major for LAPACK.
    const auto n = static_cast<std::size_t>(points);
    std::vector<Complex> matrix(n * n);
    std::vector<Complex> psi(n);
    for (int l = 0; l < points; ++l) {
        const double v = lattice.potential[begin + l] - region.level;
        for (int j = 0; j < points; ++j)
            matrix[static_cast<std::size_t>(l) * n + static_cast<std::size_t>(j)] =
                (j == l ? 1.0 : 0.0) - green[static_cast<std::size_t>(std::abs(j - l))] * v;
        psi[static_cast<std::size_t>(l)] = std::polar(1.0, k * l * lattice.dx);
    }
    std::vector<lapack_int> pivots(n);
    if (LAPACKE_zgesv(LAPACK_COL_MAJOR, points, 1, reinterpret_cast<lapack_complex_double*>(matrix.data()),
                      points, pivots.data(), reinterpret_cast<lapack_complex_double*>(psi.data()),
                      points) != 0)
        return std::nullopt;
    // Far to the right, G(n) -> -i dx exp(i k n dx) / 2k: t exp(i k x).
    Complex transmitted = 1.0;
    for (int l = 0; l < points; ++l) {
        const double v = lattice.potential[begin + l] - region.level;
        transmitted += Complex(0.0, -lattice.dx / (2.0 * k)) * std::polar(1.0, -k * l * lattice.dx) * v *
                       psi[static_cast<std::size_t>(l)];
    }
    return std::norm(transmitted);
}

std::optional<double> SpectralPacketTransmission(const Lattice& lattice,
                                                 const ScatteringRegion& region,
                                                 double waveNumber, double spread, double start)
{
    if (!SpectralTransmission(lattice, region, std::fabs(waveNumber)))
        return std::nullopt;
    const auto own = [&](double k) { return SpectralTransmission(lattice, region, std::fabs(k)).value_or(NAN); };
    const std::optional<TheoryTransmission> theory =
        PacketTransmission(lattice, region, waveNumber, spread, start, SchemeNorm{}, own);
    if (!theory || !theory->own || !std::isfinite(*theory->own))
        return std::nullopt;
    return theory->own;
}
