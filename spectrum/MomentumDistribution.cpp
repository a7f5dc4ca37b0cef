// SPDX-License-Identifier: GPL-3.0-or-later
#include "MomentumDistribution.h"

#include "sim/Boundary.h"
#include "sim/Simulation.h"
#include "sim/Units.h"

#include <fftw3.h>

#include <cmath>
#include <numbers>

// FFTW's buffers and plan for one size: a complex transform in place over the ring, or two
// real sine transforms (RODFT00, the discrete sine transform of type I) of the interior's
// real and imaginary parts.
class CMomentumDistribution::Transform
{
public:
    Transform(int points, int boundary)
    {
        if (boundary == BoundaryPeriodic) {
            m_size = points;
            m_complex = fftw_alloc_complex(static_cast<std::size_t>(m_size));
            m_plan = fftw_plan_dft_1d(m_size, m_complex, m_complex, FFTW_FORWARD, FFTW_ESTIMATE);
        } else {
            m_size = points - 2;
            m_real = fftw_alloc_real(2 * static_cast<std::size_t>(m_size));
            const fftw_r2r_kind kind = FFTW_RODFT00;
            m_plan = fftw_plan_many_r2r(1, &m_size, 2, m_real, nullptr, 1, m_size, m_real, nullptr,
                                        1, m_size, &kind, FFTW_ESTIMATE);
        }
    }
    ~Transform()
    {
        fftw_destroy_plan(m_plan);
        fftw_free(m_complex);
        fftw_free(m_real);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    void Run() { fftw_execute(m_plan); }
    int Size() const { return m_size; }
    fftw_complex* Complex() { return m_complex; }
    double* Real() { return m_real; }  // the real parts, then the imaginary parts

private:
    int m_size = 0;
    fftw_complex* m_complex = nullptr;
    double* m_real = nullptr;
    fftw_plan m_plan = nullptr;
};

CMomentumDistribution::CMomentumDistribution() = default;

CMomentumDistribution::~CMomentumDistribution()
{
    delete m_transform;
}

void CMomentumDistribution::Prepare(int points, int boundary)
{
    if (m_transform != nullptr && points == m_nPoints && boundary == m_nBoundary)
        return;
    delete m_transform;
    m_transform = nullptr;
    m_transform = new Transform(points, boundary);
    m_nPoints = points;
    m_nBoundary = boundary;
    ++m_nPlansMade;
}

const std::vector<MomentumSample>& CMomentumDistribution::Compute(const CSimulation& simulation)
{
    Prepare(simulation.Points(), simulation.Boundary());
    if (simulation.Boundary() == BoundaryPeriodic)
        FillFromRing(simulation);
    else
        FillFromInterior(simulation);
    return m_samples;
}

void CMomentumDistribution::FillFromRing(const CSimulation& simulation)
{
    const int points = simulation.Points();
    const Amplitude* psi = simulation.Psi();
    fftw_complex* data = m_transform->Complex();
    for (int i = 0; i < points; ++i) {
        data[i][0] = psi[i].re;
        data[i][1] = psi[i].im;
    }
    m_transform->Run();

    // The ring has length J dx = 1: k = 2 pi m, spaced 2 pi / 566 in the plotted unit.
    const double spacing = 2.0 * std::numbers::pi / kWaveNumber;
    double total = 0.0;
    for (int m = 0; m < points; ++m)
        total += data[m][0] * data[m][0] + data[m][1] * data[m][1];
    m_samples.resize(static_cast<std::size_t>(points));
    const int lowest = -(points / 2);
    for (int n = 0; n < points; ++n) {
        const int m = lowest + n;
        const int slot = m < 0 ? m + points : m;
        const double power = data[slot][0] * data[slot][0] + data[slot][1] * data[slot][1];
        m_samples[static_cast<std::size_t>(n)] = {m * spacing, power / total / spacing};
    }
}

void CMomentumDistribution::FillFromInterior(const CSimulation& simulation)
{
    const int interior = m_transform->Size();
    const Amplitude* psi = simulation.Psi();
    double* data = m_transform->Real();
    for (int j = 0; j < interior; ++j) {
        data[j] = psi[j + 1].re;
        data[interior + j] = psi[j + 1].im;
    }
    m_transform->Run();

    // The walls are points 0 and J - 1: sin(n pi x / L) with L = (J - 1) dx.
    const double length = (simulation.Points() - 1) * simulation.Dx();
    const double spacing = std::numbers::pi / length / kWaveNumber;
    double total = 0.0;
    for (int n = 0; n < interior; ++n)
        total += data[n] * data[n] + data[interior + n] * data[interior + n];
    m_samples.resize(static_cast<std::size_t>(interior));
    for (int n = 0; n < interior; ++n) {
        const double power = data[n] * data[n] + data[interior + n] * data[interior + n];
        m_samples[static_cast<std::size_t>(n)] = {(n + 1) * spacing, power / total / spacing};
    }
}
