#pragma once

#include "Amplitude.h"
#include "Boundary.h"
#include "LeapfrogKernel.h"
#include "StepTableRow.h"

#include <cstdint>
#include <functional>
#include <memory>

// The state of one wave-packet simulation and the operations on it: a Gaussian packet
// on a grid of J points in a box of length 1, advanced by the explicit three-level
// (leapfrog) scheme for i dpsi/dt = (-d2/dx2 + V) psi.
//
// The view owns one instance. Every arithmetic operation follows the evaluation order
// written next to it, so that results are reproducible to the last bit.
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

    // Gaussian start exp(-(x - x0)^2 / 0.005) * exp(i k x) in m_pPsiPrev and one free
    // Euler step of length dt = m_dStepFactor / 2 in m_pPsi.
    void InitPacket(double waveNumber, double x0);

    void StepFixed();
    void StepPeriodic();
    void Step();     // one step of the kind m_nBoundary selects
    void Advance();  // m_nStepsPerFrame steps
    int IdleTick();  // if running: Advance, then render; returns m_bRunning

    void SetOscillatorPotential(double strength);
    void SetBarrierPotential(double height);
    void ChooseStepFactor(double nPoints, double strength);

    // The complete set-up that a confirmed dialog starts, ending with one rendered
    // frame. The strengths are in energy units, as the user enters them.
    void SetUpOscillator(int nPoints, double strength, int boundary);
    void SetUpBarrier(int nPoints, double height, int boundary);
    void SetUpFilePotential(const double* values, int count, double timeStep, double start,
                            int boundary);
    // A potential drawn by hand: sample(i, J) gives its value at grid point i in energy units.
    // The step factor is chosen as for strength 20 and the packet starts at 0.25.
    void SetUpDrawnPotential(int nPoints, int boundary,
                             const std::function<double(int, int)>& sample);

    // The inner loop of the steps; by default the fastest this processor runs. All kernels
    // give the same bits.
    void SetLeapfrogKernel(LeapfrogKernel kernel) { m_kernel = kernel; }

    // Called by IdleTick and at the end of a set-up; the view draws the frame here.
    void SetRenderHook(std::function<void()> render) { m_render = std::move(render); }

    // The largest time step dt for which the scheme stays stable on the present grid and
    // potential: dt * max(|V_min|, V_max + 4/dx^2) < 1. Requires a simulation.
    double StableTimeStepLimit() const;
    // True once any amplitude of the current array is infinite or not a number.
    bool HasDiverged() const;

    // --- simulation fields ---
    int m_nStepsPerFrame = 10;
    int m_bRunning = 0;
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

    // --- values last confirmed for each potential source ---
    int m_nOscPoints = 400;
    int m_nBarPoints = 500;
    double m_dOscK = 10.0;
    double m_dBarV = 0.8;
    double m_dFileStep = 7.3e-07;
    double m_dFileStart = 0.25;
    int m_nOscBoundary = BoundaryFixed;
    int m_nBarBoundary = BoundaryFixed;
    int m_nFileBoundary = BoundaryFixed;
    int m_nDrawBoundary = BoundaryPeriodic;
    int m_nDrawPoints = 300;

private:
    // The first steps shared by every set-up: stop, take the boundary code, and replace
    // the grid arrays by new ones for nPoints points.
    void BeginSetUp(int boundary);
    void ReplaceArrays(int nPoints);
    void FinishSetUp();
    void RotateArrays();
    void SetGridSpacing();

    // Owners of the four arrays; the three wave-function pointers rotate over m_psiStorage.
    std::unique_ptr<Amplitude[]> m_psiStorage[3];
    std::unique_ptr<double[]> m_potentialStorage;
    std::function<void()> m_render;
    LeapfrogKernel m_kernel;
};
