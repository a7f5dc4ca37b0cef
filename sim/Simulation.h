// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AbsorbingLayers.h"
#include "Amplitude.h"
#include "Lattice.h"
#include "Propagator.h"
#include "SetUpRequest.h"
#include "SetUpWarnings.h"

#include <cstdint>
#include <memory>

// One wave-packet simulation: a Gaussian packet on a grid of J points in a box of length 1,
// advanced by a propagator (by default the leapfrog scheme) for i dpsi/dt = (-d2/dx2 + V) psi.
//
// It holds what the arithmetic needs and nothing else: when it runs and how often it is drawn
// is the front ends' business. Every arithmetic operation follows the evaluation order written
// next to it, so that results are reproducible to the last bit.
class CSimulation
{
public:
    // Without a propagator, the leapfrog scheme with the fastest kernel.
    explicit CSimulation(std::unique_ptr<CPropagator> propagator = nullptr);
    ~CSimulation();
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;
    // Moved whole: the lattice keeps pointing at the potential it came with.
    CSimulation(CSimulation&&) noexcept;
    CSimulation& operator=(CSimulation&&) noexcept;

    // The one way to set up: the preset's step, the grid, its potential, the packet, the
    // absorbing layers, then the warnings. With the default options every set-up is the
    // original one, bit for bit. Throws std::bad_alloc and leaves the simulation empty.
    void SetUp(const SetUpRequest& request);
    // Empty again, as after construction.
    void Clear();

    void Step();                     // one step
    void Steps(std::int64_t count);  // count steps, as the propagator makes them best
    // The threads the steps may use (same bits with any count; see CPropagator::SetThreads).
    void SetThreads(int count, ThreadUse use = ThreadUse::Given)
    {
        if (m_propagator)
            m_propagator->SetThreads(count, use);
    }
    void Advance(int steps);  // that many steps, through RunSteps (StepLoop.h)

    // Absorbing layers of the given width (box units) at both ends, for the present grid,
    // time step and packet; 0 removes them. Take effect from the next step.
    void SetAbsorbingLayers(double width);
    const CAbsorbingLayers& AbsorbingLayers() const { return m_propagator->AbsorbingLayers(); }
    // Where the probability has gone since the layers were set.
    FlowAccount Flow() const { return m_propagator->Flow(); }
    // The potential scatters between the layers (ScatteringRegion.h), as found when they were set.
    bool IsScatterer() const { return m_scatterer; }

    // The state, for everyone who reads it.
    bool Empty() const { return m_lattice.points == 0; }
    int Points() const { return m_lattice.points; }
    int Last() const { return m_lattice.Last(); }
    int Boundary() const { return m_lattice.boundary; }
    double Dx() const { return m_lattice.dx; }
    double Dx2() const { return m_lattice.dx2; }
    const Lattice& Grid() const { return m_lattice; }
    const double* Potential() const { return m_potential.get(); }  // scheme units
    const Amplitude* Psi() const { return m_propagator->Psi(); }
    double WaveNumber() const { return m_waveNumber; }    // k of the packet
    double PacketStart() const { return m_packetStart; }  // x0 of the packet, box units
    std::int64_t StepCount() const { return m_propagator->StepCount(); }
    // dt, and the time of the present wave function.
    double TimeStep() const { return m_propagator->TimeStep(); }
    double Time() const { return m_propagator->Time(); }
    // What the set-up warned of.
    const SetUpWarnings& Warnings() const { return m_warnings; }
    // True once any amplitude of the present wave function is infinite or not a number.
    bool HasDiverged() const;

    // Starts again from psi(0) and psi(dt) given (J samples each) instead of the packet, on the
    // grid and potential of the set-up; the absorbing layers and their account start anew.
    void StartFromLevels(const Amplitude* initial, const Amplitude* first);
    // Starts again from psi(0) given (J samples), its next level the scheme's exact one where
    // it has two (no second mode is excited); the absorbing layers and their account start anew.
    void StartFrom(const Amplitude* initial);

    // States made by hand, for pictures and measurements of chosen states: the present wave
    // function (J samples), or the potential (J values, scheme units). The time stays.
    void ReplaceWaveFunction(const Amplitude* psi);
    void ReplacePotential(const double* potential);

    const CPropagator& Propagator() const { return *m_propagator; }
    // Another scheme from the next set-up on; the simulation is empty again.
    void UsePropagator(std::unique_ptr<CPropagator> propagator);

private:
    void SetGrid(int points, int boundary);

    std::unique_ptr<CPropagator> m_propagator;
    Lattice m_lattice;
    std::unique_ptr<double[]> m_potential;
    double m_waveNumber = 0.0;
    double m_packetStart = 0.0;
    double m_packetSpread = 0.0;  // of |phi(k)|^2 ~ exp(-(k - k0)^2 spread / 2)
    bool m_scatterer = false;
    SetUpWarnings m_warnings;
};
