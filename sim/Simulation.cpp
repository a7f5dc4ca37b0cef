// SPDX-License-Identifier: GPL-3.0-or-later
#include "Simulation.h"

#include "ExactFirstStep.h"
#include "LayerReflection.h"
#include "Leapfrog.h"
#include "Preset.h"
#include "ScatteringRegion.h"
#include "StepLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// psi(x, 0) = exp(-(x - x0)^2 / spread) exp(i k x) at the points x_i = i dx.
std::vector<Amplitude> GaussianPacket(int points, double dx, double waveNumber, double x0,
                                      double spread)
{
    std::vector<Amplitude> packet(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double x = i * dx;
        const double d = x - x0;
        const double g = std::exp(((-d) * d) / spread);
        // The phase counts from x = 0, not from x0, and the envelope peaks at 1: the packet is not
        // normalised.
        const double phase = waveNumber * x;
        packet[static_cast<std::size_t>(i)] = {std::cos(phase) * g, std::sin(phase) * g};
    }
    return packet;
}

}  // namespace

// A null pointer becomes a leapfrog here, so the methods below use m_propagator without testing
// it. A moved-from simulation has none.
CSimulation::CSimulation(std::unique_ptr<CPropagator> propagator)
    : m_propagator(propagator ? std::move(propagator) : std::make_unique<CLeapfrog>())
{
}

CSimulation::~CSimulation() = default;
CSimulation::CSimulation(CSimulation&&) noexcept = default;
CSimulation& CSimulation::operator=(CSimulation&&) noexcept = default;

void CSimulation::Clear()
{
    // The propagator was prepared on this lattice, so it is released before the potential array is
    // freed.
    m_propagator->Release();
    m_potential.reset();
    m_lattice = Lattice{};
    m_waveNumber = 0.0;
    m_packetStart = 0.0;
    m_packetSpread = 0.0;
    m_scatterer = false;
    m_warnings = SetUpWarnings{};
}

void CSimulation::UsePropagator(std::unique_ptr<CPropagator> propagator)
{
    // Clear() calls the old propagator, so it comes before the exchange. The new one must not be
    // null: no leapfrog is substituted here.
    Clear();
    m_propagator = std::move(propagator);
}

void CSimulation::SetGrid(int points, int boundary)
{
    // new[] rather than a vector: a size beyond any allocation is std::bad_alloc as well.
    m_potential.reset(new double[static_cast<std::size_t>(points)]());
    // Reached only once the allocation has succeeded. With J = 400, dx is 0.0025 and the last
    // point lies at 0.9975, not at 1.
    m_lattice.points = points;
    m_lattice.boundary = boundary;
    m_lattice.dx = 1.0 / static_cast<double>(points);
    m_lattice.dx2 = m_lattice.dx * m_lattice.dx;
    m_lattice.potential = m_potential.get();
}

void CSimulation::SetUp(const SetUpRequest& request)
{
    const Preset& preset = PresetFor(request.preset);
    // Worked out before Clear(), so an exception here leaves the previous simulation in place.
    const double stepFactor = preset.StepFactor(request);
    const PhysicsOptions& options = request.physics;
    Clear();
    try {
        SetGrid(request.points, request.boundary);
        // The step factor is 2 dt: 1.98e-06 gives dt = 9.9e-07. The potential is still all zeros;
        // PotentialChanged() announces the filled one before the packet starts.
        m_propagator->Prepare(m_lattice, stepFactor * 0.5);
        preset.fillPotential(request, m_lattice.dx, m_potential.get());
        m_propagator->PotentialChanged();
        m_waveNumber = options.WaveNumber();
        m_packetStart = options.start.value_or(preset.defaults.start);
        m_packetSpread = options.Spread();
        const std::vector<Amplitude> packet = GaussianPacket(
            m_lattice.points, m_lattice.dx, m_waveNumber, m_packetStart, options.Spread());
        m_propagator->Start(packet.data());
        // Start() has already set the state; two given levels replace it, unless ExactFirstLevel
        // returns none.
        if (options.firstStep == FirstStep::Exact) {
            if (const auto first =
                    ExactFirstLevel(m_lattice, m_propagator->TimeStep(), packet.data()))
                m_propagator->StartFromLevels(packet.data(), first->data());
        }
    } catch (...) {
        Clear();
        throw;
    }
    SetAbsorbingLayers(options.absorbingWidth);
    if (m_lattice.points >= 4) {  // every grid a user can ask for
        m_warnings = ComputeSetUpWarnings(Grid(), TimeStep(), WaveNumber(),
                                          m_propagator->LimitsTheTimeStep());
        // The continuum's kinetic energy is exact for every wave number the grid holds: its
        // dispersion is no lattice's.
        if (m_propagator->Hamiltonian() == SchemeHamiltonian::Spectral) {
            m_warnings.kdx = 0.0;
            // With k = 200 and |V| up to 90000, largest is 90000; dt = 1e-05 then gives a phase of
            // 0.9, just under kLongStepPhase.
            double largest = m_waveNumber * m_waveNumber;
            for (int i = 0; i < m_lattice.points; ++i)
                largest = std::max(largest, std::fabs(m_potential[static_cast<std::size_t>(i)]));
            m_warnings.stepPhase = largest * TimeStep();
        }
        // Assigning m_warnings above discarded the value SetAbsorbingLayers had stored, so it is
        // computed again.
        m_warnings.layerReflection =
            LayerReflection(Grid(), AbsorbingLayers(), m_waveNumber, m_packetSpread);
    }
}

void CSimulation::StartFromLevels(const Amplitude* initial, const Amplitude* first)
{
    m_propagator->StartFromLevels(initial, first);
    // Setting the same width again restarts the account and searches the present potential for its
    // scattering region.
    SetAbsorbingLayers(m_propagator->AbsorbingLayers().Width());
}

void CSimulation::StartFrom(const Amplitude* initial)
{
    m_propagator->Start(initial);
    // Tried whatever firstStep the set-up asked for. The samples are read again after Start(), so
    // they must stay unchanged until then.
    if (const auto first = ExactFirstLevel(m_lattice, m_propagator->TimeStep(), initial))
        m_propagator->StartFromLevels(initial, first->data());
    SetAbsorbingLayers(m_propagator->AbsorbingLayers().Width());
}

void CSimulation::Step()
{
    m_propagator->Step();
}

void CSimulation::Steps(std::int64_t count)
{
    m_propagator->Steps(count);
}

void CSimulation::Advance(int steps)
{
    RunSteps(*this, steps);
}

void CSimulation::SetAbsorbingLayers(double width)
{
    const ScatteringRegion region = FindScatteringRegion(m_lattice, width);
    m_scatterer = region.scatterer;
    m_propagator->SetAbsorbingLayers(width, m_waveNumber, region.begin, region.end);
    // The spread is 0 until a set-up has stored one, so an empty simulation skips this.
    if (m_lattice.points >= 4 && m_packetSpread > 0.0)
        m_warnings.layerReflection =
            LayerReflection(Grid(), AbsorbingLayers(), m_waveNumber, m_packetSpread);
}

bool CSimulation::HasDiverged() const
{
    // Stops at the first bad amplitude; an empty simulation counts as not diverged.
    const Amplitude* psi = Psi();
    return !std::all_of(psi, psi + m_lattice.points, [](const Amplitude& a) {
        return std::isfinite(a.re) && std::isfinite(a.im);
    });
}

void CSimulation::ReplaceWaveFunction(const Amplitude* psi)
{
    m_propagator->Replace(psi);
}

void CSimulation::ReplacePotential(const double* potential)
{
    // Copied into the existing array, so m_lattice.potential stays valid. m_scatterer and the
    // layer reflection still describe the old potential until SetAbsorbingLayers runs again; the
    // stability warning changes only with a new set-up.
    std::copy(potential, potential + m_lattice.points, m_potential.get());
    m_propagator->PotentialChanged();
}

double ShareInAbsorbingLayers(const CSimulation& simulation)
{
    return ShareInAbsorbingLayers(simulation.AbsorbingLayers(), simulation.Psi(),
                                  simulation.Points());
}
