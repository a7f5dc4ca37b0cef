#include "Simulation.h"

#include "LeapfrogKernel.h"
#include "InitialValues.h"
#include "Units.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Grid sizes and their step factors 2*dt, smallest grid first.
constexpr StepTableRow kStepTable[CSimulation::kStepTableSize] = {
    {300, 2.74e-06}, {400, 1.98e-06}, {500, 1.46e-06}, {600, 1.1e-06},  {700, 8.5e-07},
    {800, 6.8e-07},  {900, 5.5e-07},  {1000, 4.5e-07}, {1100, 3.8e-07}, {1200, 3.2e-07},
    {1300, 2.8e-07}, {1400, 2.4e-07}, {1500, 2.1e-07}, {1600, 1.8e-07}, {1700, 1.6e-07},
    {1800, 1.5e-07}, {1900, 1.3e-07}, {2000, 1.2e-07}, {3000, 5e-08},   {4000, 3e-08},
    {5000, 1e-08},
};

// Step factor for grids larger than every row of the table.
constexpr double kFactorBeyondTable = 1e-10;

// Whatever was drawn, the step factor is chosen as for this strength.
constexpr double kDrawnPotentialStrength = 20.0;

}  // namespace

CSimulation::CSimulation()
    : m_kernel(FastestLeapfrogKernel()),
      m_dampedKernel(DampedVariantOf(m_kernel))
{
    std::copy(std::begin(kStepTable), std::end(kStepTable), m_stepTable);
}

CSimulation::~CSimulation()
{
    if (m_nPoints != 0)
        FreeArrays();
}

void CSimulation::AllocateArrays(int nPoints)
{
    // Allocate into locals first, so that a failure returns what was obtained.
    const auto count = static_cast<std::size_t>(nPoints);
    std::unique_ptr<Amplitude[]> psi(new Amplitude[count]);
    std::unique_ptr<Amplitude[]> psiPrev(new Amplitude[count]);
    std::unique_ptr<Amplitude[]> psiNext(new Amplitude[count]);
    std::unique_ptr<double[]> potential(new double[count]);

    m_psiStorage[0] = std::move(psi);
    m_psiStorage[1] = std::move(psiPrev);
    m_psiStorage[2] = std::move(psiNext);
    m_potentialStorage = std::move(potential);
    m_pPsi = m_psiStorage[0].get();
    m_pPsiPrev = m_psiStorage[1].get();
    m_pPsiNext = m_psiStorage[2].get();
    m_pPotential = m_potentialStorage.get();

    m_nPoints = nPoints;
    m_nLast = nPoints - 1;
}

void CSimulation::FreeArrays()
{
    m_layers.Clear();
    for (auto& storage : m_psiStorage)
        storage.reset();
    m_potentialStorage.reset();
    m_pPsi = m_pPsiPrev = m_pPsiNext = nullptr;
    m_pPotential = nullptr;
    m_nPoints = 0;
}

void CSimulation::InitPacket(double waveNumber, double x0, double spread)
{
    m_dWaveNumber = waveNumber;
    const int count = m_nPoints;
    const int last = m_nLast;
    Amplitude* start = m_pPsiPrev;
    Amplitude* first = m_pPsi;

    for (int i = 0; i < count; ++i) {
        const double x = i * m_dDx;
        const double d = x - x0;
        const double g = std::exp(((-d) * d) / spread);
        const double phase = m_dWaveNumber * x;
        start[i].re = std::cos(phase) * g;
        start[i].im = std::sin(phase) * g;
    }

    // One free Euler step of length dt; it wraps at the ends for both boundary codes.
    const double dt = m_dStepFactor * 0.5;
    for (int i = 0; i < count; ++i) {
        const int l = (i == 0) ? last : i - 1;
        const int r = (i == last) ? 0 : i + 1;
        first[i].re =
            start[i].re + ((((2 * start[i].im) - start[r].im) - start[l].im) / m_dDx2) * dt;
        first[i].im =
            start[i].im + (((start[r].re - (2 * start[i].re)) + start[l].re) / m_dDx2) * dt;
    }

    if (m_nBoundary == BoundaryFixed) {
        for (Amplitude* psi : {m_pPsi, m_pPsiNext, m_pPsiPrev}) {
            psi[0] = Amplitude{0.0, 0.0};
            psi[last] = Amplitude{0.0, 0.0};
        }
    }
    m_nStepCount = 0;
}

void CSimulation::UpdatePoints(int begin, int end)
{
    if (m_layers.Empty()) {
        m_kernel(m_pPsi, m_pPsiPrev, m_pPsiNext, m_pPotential, m_dStepFactor, m_dDx2, begin, end);
        return;
    }
    // The layers with the damped kernel, the inside with the plain one.
    const int leftEnd = std::clamp(m_layers.LeftEnd(), begin, end);
    const int rightBegin = std::clamp(m_layers.RightBegin(), leftEnd, end);
    for (const auto& [from, to, layer] : {std::tuple{begin, leftEnd, true},
                                          std::tuple{leftEnd, rightBegin, false},
                                          std::tuple{rightBegin, end, true}}) {
        if (from >= to)
            continue;
        if (layer)
            m_dampedKernel(m_pPsi, m_pPsiPrev, m_pPsiNext, m_pPotential, m_dStepFactor, m_dDx2,
                           from, to, m_layers.StepFactors(from), m_layers.KeepFactors(from));
        else
            m_kernel(m_pPsi, m_pPsiPrev, m_pPsiNext, m_pPotential, m_dStepFactor, m_dDx2, from, to);
    }
}

void CSimulation::EndPoint(int i, int l, int r)
{
    if (m_layers.Empty()) {
        LeapfrogPoint(m_pPsi, m_pPsiPrev, m_pPsiNext, m_pPotential, m_dStepFactor, m_dDx2, i, l, r);
        return;
    }
    // The ends lie inside the layers.
    DampedLeapfrogPoint(m_pPsi, m_pPsiPrev, m_pPsiNext, m_pPotential, m_dDx2, i, l, r,
                        *m_layers.StepFactors(i), *m_layers.KeepFactors(i));
}

void CSimulation::StepFixed()
{
    UpdatePoints(1, m_nLast);
    RotateArrays();
}

void CSimulation::StepPeriodic()
{
    const int last = m_nLast;
    EndPoint(0, last, 1);
    UpdatePoints(1, last);
    EndPoint(last, last - 1, 0);
    RotateArrays();
}

void CSimulation::RotateArrays()
{
    ++m_nStepCount;
    Amplitude* computed = m_pPsiNext;
    m_pPsiNext = m_pPsiPrev;
    m_pPsiPrev = m_pPsi;
    m_pPsi = computed;
}

void CSimulation::Step()
{
    if (m_nBoundary == BoundaryFixed)
        StepFixed();
    else if (m_nBoundary == BoundaryPeriodic)
        StepPeriodic();
}

void CSimulation::Advance(int steps)
{
    for (int n = 0; n < steps; ++n)
        Step();
}

void CSimulation::SetGridSpacing()
{
    m_dDx = 1.0 / static_cast<double>(m_nPoints);
    m_dDx2 = m_dDx * m_dDx;
}

void CSimulation::SetOscillatorPotential(double strength)
{
    SetGridSpacing();
    const int half = m_nPoints / 2;
    for (int i = 0; i < m_nPoints; ++i) {
        const double x = static_cast<double>(i - half) * m_dDx;
        m_pPotential[i] = ((strength / 2.0) * x) * x;
    }
}

void CSimulation::SetBarrierPotential(double height)
{
    SetGridSpacing();
    const int half = m_nPoints / 2;
    const int end = m_nPoints / 100 + half;
    for (int i = 0; i < m_nPoints; ++i)
        m_pPotential[i] = (i >= half && i < end) ? height : 0.0;
}

void CSimulation::ChooseStepFactor(double nPoints, double strength)
{
    for (const StepTableRow& row : m_stepTable) {
        if (static_cast<double>(row.nPoints) >= nPoints) {
            if (strength < 10.0) {
                m_dStepFactor = row.dFactor;
            } else {
                const double divisor =
                    (m_nBoundary == BoundaryFixed) ? strength / 10.0 : strength / 5.0;
                m_dStepFactor = row.dFactor / divisor;
            }
            return;
        }
    }
    m_dStepFactor = kFactorBeyondTable;
}

void CSimulation::ReplaceArrays(int nPoints)
{
    if (m_nPoints != 0)
        FreeArrays();
    AllocateArrays(nPoints);
}

void CSimulation::StartPacket(double defaultStart, const PhysicsOptions& options)
{
    InitPacket(options.WaveNumber(), options.start.value_or(defaultStart), options.Spread());
    SetAbsorbingLayers(options.absorbingWidth);
}

void CSimulation::SetAbsorbingLayers(double width)
{
    m_layers.Build(m_nPoints, m_dDx, m_dStepFactor, m_dWaveNumber, width);
}

void CSimulation::SetUpOscillator(int nPoints, double strength, int boundary,
                                  const PhysicsOptions& options)
{
    m_nBoundary = boundary;
    ChooseStepFactor(static_cast<double>(nPoints), strength);
    ReplaceArrays(nPoints);
    SetOscillatorPotential(kEnergyUnit * strength);
    StartPacket(kOscillatorStart, options);
}

void CSimulation::SetUpBarrier(int nPoints, double height, int boundary,
                               const PhysicsOptions& options)
{
    m_nBoundary = boundary;
    ChooseStepFactor(static_cast<double>(nPoints), height * 10.0);
    ReplaceArrays(nPoints);
    SetBarrierPotential(kEnergyUnit * height);
    StartPacket(kBarrierStart, options);
}

void CSimulation::SetUpFilePotential(const double* values, int count, double timeStep,
                                     double start, int boundary, const PhysicsOptions& options)
{
    m_nBoundary = boundary;
    m_dStepFactor = 2.0 * timeStep;
    ReplaceArrays(count);
    SetGridSpacing();
    for (int i = 0; i < count; ++i)
        m_pPotential[i] = values[i] * kEnergyUnit;
    PhysicsOptions fromTheStart = options;
    fromTheStart.start = start;
    StartPacket(start, fromTheStart);
}

void CSimulation::SetUpDrawnPotential(int nPoints, int boundary,
                                      const std::function<double(int, int)>& sample,
                                      const PhysicsOptions& options)
{
    m_nBoundary = boundary;
    ChooseStepFactor(static_cast<double>(nPoints), kDrawnPotentialStrength);
    ReplaceArrays(nPoints);
    SetGridSpacing();
    for (int i = 0; i < m_nPoints; ++i)
        m_pPotential[i] = sample(i, m_nPoints) * kEnergyUnit;
    StartPacket(kDrawnStart, options);
}

bool CSimulation::HasDiverged() const
{
    return !std::all_of(m_pPsi, m_pPsi + m_nPoints, [](const Amplitude& a) {
        return std::isfinite(a.re) && std::isfinite(a.im);
    });
}
