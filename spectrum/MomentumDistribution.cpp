// SPDX-License-Identifier: GPL-3.0-or-later
#include "MomentumDistribution.h"

#include "FftwPlanner.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <fftw3.h>

#include <cmath>
#include <numbers>

// FFTW's buffer and plan for one size: a complex transform in place.
class CMomentumDistribution::Transform
{
public:
    explicit Transform(int points) : m_data(fftw_alloc_complex(static_cast<std::size_t>(points)))
    {
        const std::lock_guard lock(FftwPlannerLock());
        // FFTW_ESTIMATE chooses a plan without timing trial transforms. The plan is tied to this
        // buffer, so input must be written to Data() before each Run.
        m_plan = fftw_plan_dft_1d(points, m_data, m_data, FFTW_FORWARD, FFTW_ESTIMATE);
    }
    ~Transform()
    {
        {
            const std::lock_guard lock(FftwPlannerLock());
            // The plan goes before the buffer it refers to, and the inner block releases the lock
            // before the buffer is freed.
            fftw_destroy_plan(m_plan);
        }
        fftw_free(m_data);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    void Run() { fftw_execute(m_plan); }
    fftw_complex* Data() { return m_data; }

private:
    fftw_complex* m_data;
    fftw_plan m_plan = nullptr;
};

CMomentumDistribution::CMomentumDistribution() = default;

CMomentumDistribution::~CMomentumDistribution()
{
    delete m_transform;
}

void CMomentumDistribution::Prepare(int points)
{
    if (m_transform != nullptr && points == m_nPoints)
        return;
    delete m_transform;
    // Cleared first: if the constructor throws, the destructor will not delete the old transform
    // twice, and the next call tries again.
    m_transform = nullptr;
    m_transform = new Transform(points);
    m_nPoints = points;
    ++m_nPlansMade;
}

// The result refers to a member that the next call overwrites; copy it to keep it.
const std::vector<MomentumSample>& CMomentumDistribution::Compute(const CSimulation& simulation)
{
    const int points = simulation.Points();
    Prepare(points);
    const Amplitude* psi = simulation.Psi();
    fftw_complex* data = m_transform->Data();
    // Refilled on each call, as the transform overwrites its input.
    for (int i = 0; i < points; ++i) {
        data[i][0] = psi[i].re;
        data[i][1] = psi[i].im;
    }
    m_transform->Run();

    // The box has length J dx = 1: k = 2 pi m, spaced 2 pi / 566 in the plotted unit.
    const double spacing = 2.0 * std::numbers::pi / kWaveNumber;
    double total = 0.0;
    for (int m = 0; m < points; ++m)
        total += data[m][0] * data[m][0] + data[m][1] * data[m][1];
    m_samples.resize(static_cast<std::size_t>(points));
    const int lowest = -(points / 2);
    for (int n = 0; n < points; ++n) {
        const int m = lowest + n;
        // FFTW stores negative m at the end: for J = 8, m = -4 ... -1 come from slots 4 ... 7,
        // then 0 ... 3 from slots 0 ... 3.
        const int slot = m < 0 ? m + points : m;
        const double power = data[slot][0] * data[slot][0] + data[slot][1] * data[slot][1];
        // Dividing by the total also cancels the factor that FFTW's unnormalised transform leaves.
        m_samples[static_cast<std::size_t>(n)] = {m * spacing, power / total / spacing};
    }
    return m_samples;
}
