// SPDX-License-Identifier: GPL-3.0-or-later
#include "SplitOperator.h"

#include "sim/ModeWaveNumbers.h"
#include "spectrum/FftwPlanner.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace {

// a * b, complex, in one fixed order.
Amplitude Times(Amplitude a, Amplitude b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

double SquaredModulus(Amplitude a)
{
    return a.re * a.re + a.im * a.im;
}

// e^(-i angle) times the scale. The unit number is rescaled to the modulus 1 as nearly as
// doubles allow: cos and sin, each rounded, would make |e^(-i angle)| off by the same few
// 1e-17 at every step, and a run of 1e5 steps would drift the norm by 1e-11.
Amplitude Turn(double angle, double scale)
{
    const Amplitude unit{std::cos(angle), -std::sin(angle)};
    const double modulus = std::sqrt(SquaredModulus(unit));
    return {(unit.re / modulus) * scale, (unit.im / modulus) * scale};
}

}  // namespace

// The plans: there and back on psi, and there on the work array for the energy. With fixed
// ends one sine transform of the interior, of the real and the imaginary parts at once, is
// its own inverse (up to the normalisation).
struct CSplitOperator::Plans
{
    fftw_plan forward = nullptr;
    fftw_plan backward = nullptr;
    fftw_plan work = nullptr;
    // FFTW's own aligned arrays, so that its choice of algorithm, and with it every bit of a
    // run, does not depend on where the allocator put the state.
    Amplitude* modes = nullptr;
    Amplitude* energy = nullptr;
};

CSplitOperator::CSplitOperator() : m_plans(new Plans)
{
}

CSplitOperator::CSplitOperator(std::vector<double> fractions)
    : m_plans(new Plans),
      m_fractions(std::move(fractions))
{
}

CSplitOperator::~CSplitOperator()
{
    DestroyPlans();
    delete m_plans;
}

void CSplitOperator::Prepare(const Lattice& lattice, double timeStep)
{
    DestroyPlans();
    PrepareLevel(lattice, timeStep);
    m_first = lattice.Periodic() ? 0 : 1;
    m_size = lattice.Periodic() ? lattice.points : lattice.points - 2;

    // Fixed ends: the sine modes through a complex DFT of the odd extension of the interior,
    // of M = 2 (N + 1) points (0, psi_1 ... psi_N, 0, -psi_N ... -psi_1), whose coefficient m
    // is -2i times the sine transform's, and -(that of M - m); FFTW's own sine transform of
    // the real and imaginary parts took up to four times as long here. FFTW's transforms are
    // unnormalised: there and back multiplies by J on the ring and by 2 (N + 1) = M at fixed
    // ends, as the sine transform twice does.
    m_transformSize = lattice.Periodic() ? m_size : 2 * (m_size + 1);
    m_normalisation = static_cast<double>(m_transformSize);
    m_squaredWaveNumbers = ModeSquaredWaveNumbers(lattice);
    m_kineticFactors.clear();
    for (const double fraction : m_fractions)
        m_kineticFactors.push_back(KineticFactors(lattice, fraction * timeStep));
    MakePotentialFactors();

    if (m_size < 1)
        return;
    // FFTW_ESTIMATE: FFTW_MEASURE would time the candidates and could choose another
    // algorithm, with other roundings, in the next run or in tavon-batch.
    const unsigned flags = FFTW_ESTIMATE;
    std::unique_lock lock(FftwPlannerLock());
    m_plans->modes = static_cast<Amplitude*>(
        fftw_malloc(static_cast<std::size_t>(m_transformSize) * sizeof(Amplitude)));
    m_plans->energy =
        static_cast<Amplitude*>(fftw_malloc(static_cast<std::size_t>(m_size) * sizeof(Amplitude)));
    const auto dft = [&](Amplitude* data, int size, int sign) -> fftw_plan {
        auto* c = reinterpret_cast<fftw_complex*>(data);
        return data == nullptr ? nullptr : fftw_plan_dft_1d(size, c, c, sign, flags);
    };
    m_plans->forward = dft(m_plans->modes, m_transformSize, FFTW_FORWARD);
    m_plans->backward = dft(m_plans->modes, m_transformSize, FFTW_BACKWARD);
    if (lattice.Periodic()) {
        m_plans->work = dft(m_plans->energy, m_size, FFTW_FORWARD);
    } else if (m_plans->energy != nullptr) {  // the sine transform itself, once per observation
        auto* r = reinterpret_cast<double*>(m_plans->energy);
        const fftw_r2r_kind kind = FFTW_RODFT00;
        m_plans->work =
            fftw_plan_many_r2r(1, &m_size, 2, r, nullptr, 2, 1, r, nullptr, 2, 1, &kind, flags);
    }
    lock.unlock();
    if (!m_plans->forward || !m_plans->backward || !m_plans->work) {
        DestroyPlans();
        throw std::bad_alloc();
    }
}

void CSplitOperator::Release()
{
    DestroyPlans();
    COneLevelPropagator::Release();
    m_potentialFactors = {};
    m_kineticFactors = {};
    m_squaredWaveNumbers = {};
}

void CSplitOperator::DestroyPlans()
{
    const std::lock_guard lock(FftwPlannerLock());
    for (fftw_plan* p : {&m_plans->forward, &m_plans->backward, &m_plans->work}) {
        if (*p)
            fftw_destroy_plan(*p);
        *p = nullptr;
    }
    for (Amplitude** buffer : {&m_plans->modes, &m_plans->energy}) {
        fftw_free(*buffer);
        *buffer = nullptr;
    }
}

void CSplitOperator::LayersChanged()
{
    MakePotentialFactors();
}

void CSplitOperator::PotentialChanged()
{
    MakePotentialFactors();
}

std::vector<Amplitude> CSplitOperator::KineticFactors(const Lattice& lattice,
                                                      double time) const
{
    std::vector<Amplitude> factors(static_cast<std::size_t>(std::max(m_transformSize, 0)),
                                   Turn(0.0, 1.0));
    for (std::size_t m = 0; m < m_squaredWaveNumbers.size(); ++m) {
        const Amplitude turn = Turn(m_squaredWaveNumbers[m] * time, 1.0);
        if (lattice.Periodic()) {
            factors[m] = turn;
        } else {  // sine mode m + 1 at m + 1 and M - (m + 1)
            factors[m + 1] = turn;
            factors[static_cast<std::size_t>(m_transformSize) - (m + 1)] = turn;
        }
    }
    return factors;
}

void CSplitOperator::MakePotentialFactors()
{
    const Lattice& grid = Grid();
    const double half = 0.5 * TimeStep();
    const double outer = m_fractions.front() * half;
    m_potentialFactors.resize(static_cast<std::size_t>(grid.points));
    for (int i = 0; i < grid.points; ++i) {
        const double angle = grid.potential[i] * outer;
        const double damping = m_layers.Empty() ? 1.0 : std::exp(-(m_layers.Rate(i) * half));
        m_potentialFactors[static_cast<std::size_t>(i)] = Turn(angle, damping);
    }
    m_innerFactors.clear();
    for (std::size_t k = 0; k + 1 < m_fractions.size(); ++k) {
        const double merged = (m_fractions[k] + m_fractions[k + 1]) * half;
        std::vector<Amplitude> factors(static_cast<std::size_t>(grid.points));
        for (int i = 0; i < grid.points; ++i)
            factors[static_cast<std::size_t>(i)] = Turn(grid.potential[i] * merged, 1.0);
        m_innerFactors.push_back(std::move(factors));
    }
}

void CSplitOperator::Step()
{
    if (m_size < 1)
        return;
    const double absorbed = Absorbed();
    ApplyPotentialFactors();
    for (std::size_t k = 0; k < m_kineticFactors.size(); ++k) {
        if (k > 0)
            ApplyInnerFactors(m_innerFactors[k - 1]);
        ApplyKineticFactors(m_kineticFactors[k]);
    }
    ApplyPotentialFactors();
    // The transforms and the factors are not quite unitary: the norm the scheme keeps.
    KeepTheNorm(Absorbed() - absorbed);
    CountStep();
}

void CSplitOperator::ApplyPotentialFactors()
{
    Amplitude* psi = Data();
    const Amplitude* factor = m_potentialFactors.data();
    const int end = m_first + m_size;
    if (!Tracking()) {
        for (int i = m_first; i < end; ++i)
            psi[i] = Times(psi[i], factor[i]);
        return;
    }
    const auto damped = [&](int i) {
        const double before = SquaredModulus(psi[i]);
        psi[i] = Times(psi[i], factor[i]);
        Absorb(i, before - SquaredModulus(psi[i]));
    };
    const int leftEnd = std::max(m_first, m_layers.LeftEnd());
    const int rightBegin = std::min(end, m_layers.RightBegin());
    for (int i = m_first; i < leftEnd; ++i)
        damped(i);
    for (int i = leftEnd; i < rightBegin; ++i)
        psi[i] = Times(psi[i], factor[i]);
    for (int i = std::max(rightBegin, leftEnd); i < end; ++i)
        damped(i);
}

void CSplitOperator::ApplyInnerFactors(const std::vector<Amplitude>& factors)
{
    Amplitude* psi = Data();
    for (int i = m_first; i < m_first + m_size; ++i)
        psi[i] = Times(psi[i], factors[static_cast<std::size_t>(i)]);
}

void CSplitOperator::ApplyKineticFactors(const std::vector<Amplitude>& factors)
{
    Amplitude* psi = Data() + m_first;
    Amplitude* modes = m_plans->modes;
    const int size = m_transformSize;
    if (Grid().Periodic()) {
        std::copy(psi, psi + m_size, modes);
    } else {
        modes[0] = modes[m_size + 1] = Amplitude{};
        for (int j = 0; j < m_size; ++j) {
            modes[1 + j] = psi[j];
            modes[size - 1 - j] = {-psi[j].re, -psi[j].im};
        }
    }
    fftw_execute(m_plans->forward);
    // Divided, not multiplied by a rounded reciprocal, so that the rounding has no sign that
    // would add up over the steps.
    const double n = m_normalisation;
    for (int m = 0; m < size; ++m) {
        const Amplitude turned = Times(modes[m], factors[static_cast<std::size_t>(m)]);
        modes[m] = {turned.re / n, turned.im / n};
    }
    fftw_execute(m_plans->backward);
    std::copy(modes + m_first, modes + m_first + m_size, psi);
}

Amplitude CSplitOperator::StationaryFactor(double energy) const
{
    const double angle = energy * TimeStep();
    return {std::cos(angle), -std::sin(angle)};
}

std::optional<double> CSplitOperator::EnergySum() const
{
    // <psi|H|psi> = sum V |psi|^2 + sum k^2 |c_m|^2, the modes' weights by Parseval.
    const Lattice& grid = Grid();
    const Amplitude* psi = Psi();
    double potential = 0.0;
    for (int i = 0; i < grid.points; ++i)
        potential += grid.potential[i] * SquaredModulus(psi[i]);
    if (m_size < 1)
        return potential;
    std::copy(psi + m_first, psi + m_first + m_size, m_plans->energy);
    fftw_execute(m_plans->work);
    // There and back multiplies by the normalisation, one way by its square root, squared.
    double kinetic = 0.0;
    for (int m = 0; m < m_size; ++m)
        kinetic +=
            m_squaredWaveNumbers[static_cast<std::size_t>(m)] * SquaredModulus(m_plans->energy[m]);
    return potential + kinetic / m_normalisation;
}
