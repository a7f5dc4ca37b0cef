#pragma once

#include "AbsorbingLayers.h"
#include "Amplitude.h"
#include "Boundary.h"
#include "LeapfrogKernel.h"
#include "PhysicsOptions.h"
#include "StepTableRow.h"
#include "Units.h"

#include <cstdint>
#include <functional>
#include <memory>

// The state of one wave-packet simulation and the operations on it: a Gaussian packet
// on a grid of J points in a box of length 1, advanced by the explicit three-level
// (leapfrog) scheme for i dpsi/dt = (-d2/dx2 + V) psi.
//
// It holds what the arithmetic needs and nothing else: when it runs and how often it is drawn
// is the view's business. Every arithmetic operation follows the evaluation order written
// next to it, so that results are reproducible to the last bit.
class CSimulation
{
public:
    static constexpr int kStepTableSize = 21;

    CSimulation();
    ~CSimulation();
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;

    // Grid arrays. AllocateArrays requires that no arrays are held; it throws
    // std::bad_alloc and leaves m_nPoints at 0 when memory runs out.
    void AllocateArrays(int nPoints);
    void FreeArrays();

    // Gaussian start exp(-(x - x0)^2 / spread) * exp(i k x) in m_pPsiPrev and one free
    // Euler step of length dt = m_dStepFactor / 2 in m_pPsi. Starts the step count at 0.
    void InitPacket(double waveNumber, double x0, double spread = kGaussianSpread);

    void StepFixed();
    void StepPeriodic();
    void Step();                // one step of the kind m_nBoundary selects
    void Advance(int steps);    // that many steps

    void SetOscillatorPotential(double strength);
    void SetBarrierPotential(double height);
    void ChooseStepFactor(double nPoints, double strength);

    // What a confirmed dialog changes in the simulation, in the handlers' order: the
    // boundary code, the step factor, new arrays, the potential, the packet; then the
    // absorbing layers the options ask for. The strengths are in energy units, as the user
    // enters them. On std::bad_alloc the simulation is left empty. With the default options
    // every set-up is the original one, bit for bit.
    void SetUpOscillator(int nPoints, double strength, int boundary,
                         const PhysicsOptions& options = {});
    void SetUpBarrier(int nPoints, double height, int boundary, const PhysicsOptions& options = {});
    // The start point is the one given; the options' own start is not used.
    void SetUpFilePotential(const double* values, int count, double timeStep, double start,
                            int boundary, const PhysicsOptions& options = {});
    // A potential drawn by hand: sample(i, J) gives its value at grid point i in energy units.
    // The step factor is chosen as for strength 20 and the packet starts at 0.25.
    void SetUpDrawnPotential(int nPoints, int boundary,
                             const std::function<double(int, int)>& sample,
                             const PhysicsOptions& options = {});

    // Absorbing layers of the given width (box units) at both ends, for the present grid,
    // time step and packet; 0 removes them. Takes effect from the next step.
    void SetAbsorbingLayers(double width);
    const CAbsorbingLayers& AbsorbingLayers() const { return m_layers; }

    // The inner loop of the steps; by default the fastest this processor runs. All kernels
    // give the same bits.
    void SetLeapfrogKernel(LeapfrogKernel kernel)
    {
        m_kernel = kernel;
        m_dampedKernel = DampedVariantOf(kernel);
    }

    // True once any amplitude of the current array is infinite or not a number.
    bool HasDiverged() const;
    // dt, the time between two successive wave-function arrays.
    double TimeStep() const { return m_dStepFactor * 0.5; }
    // The time of the current array: t = (1 + n) dt after n steps since the set-up.
    double Time() const { return (1.0 + static_cast<double>(m_nStepCount)) * TimeStep(); }

    // --- simulation fields ---
    int m_nPoints = 0;
    int m_nLast = 0;
    int m_nBoundary = BoundaryFixed;
    double m_dWaveNumber = 0.0;
    double m_dDx = 0.0;
    double m_dDx2 = 0.0;
    double m_dStepFactor = 0.0;
    Amplitude* m_pPsi = nullptr;
    Amplitude* m_pPsiPrev = nullptr;
    Amplitude* m_pPsiNext = nullptr;
    double* m_pPotential = nullptr;
    StepTableRow m_stepTable[kStepTableSize];
    std::int64_t m_nStepCount = 0;  // leapfrog steps since the last InitPacket

private:
    // Replaces the grid arrays by new ones for nPoints points.
    void ReplaceArrays(int nPoints);
    // The step's update of the points [begin, end): the kernel, and the absorbing layers' damping.
    void UpdatePoints(int begin, int end);
    // A periodic end point i, with its neighbours l and r across the ends.
    void EndPoint(int i, int l, int r);
    void RotateArrays();
    void SetGridSpacing();
    void StartPacket(double defaultStart, const PhysicsOptions& options);

    // Owners of the four arrays; the three wave-function pointers rotate over m_psiStorage.
    std::unique_ptr<Amplitude[]> m_psiStorage[3];
    std::unique_ptr<double[]> m_potentialStorage;
    LeapfrogKernel m_kernel;
    DampedLeapfrogKernel m_dampedKernel;
    CAbsorbingLayers m_layers;
};
