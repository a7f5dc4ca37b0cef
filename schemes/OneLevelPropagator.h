// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Propagator.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the schemes that keep one time level share: the present wave function, the step count
// and the clock t = n dt, the absorbing layers and the account of where the probability went.
//
// A one-level scheme conserves sum |psi|^2 wherever it does not damp, so the account is kept
// in that norm: left of the left bond, right of the right bond and between them now, plus
// what each side's layer has absorbed since the layers were set (the damping's losses, which
// the scheme reports point by point through Absorb). Then left + right + inside is the start
// total at every step, to the scheme's rounding.
class COneLevelPropagator : public CPropagator
{
public:
    void Release() override;
    // psi(0); fixed ends hold zero at the walls.
    void Start(const Amplitude* initial) override;
    // One level is all the scheme keeps: psi(dt) is not needed.
    void StartFromLevels(const Amplitude* initial, const Amplitude* first) override;
    void Replace(const Amplitude* present) override;

    const Amplitude* Psi() const override { return m_psi.empty() ? nullptr : m_psi.data(); }
    std::int64_t StepCount() const override { return m_stepCount; }
    double TimeStep() const override { return m_timeStep; }
    double Time() const override { return TimeAfter(m_timeStep, m_stepCount); }

    bool ConservesSumOfSquares() const override { return true; }

    void SetAbsorbingLayers(double width, double waveNumber, int leftBond, int rightBond) override;
    const CAbsorbingLayers& AbsorbingLayers() const override { return m_layers; }
    FlowAccount Flow() const override;

    // The clock of a one-level scheme: after n steps, t = n dt.
    static double TimeAfter(double timeStep, std::int64_t steps)
    {
        return static_cast<double>(steps) * timeStep;
    }
    // The fewest steps n with n dt >= time; none where no count of steps a run can make
    // reaches it (dt = 0, or more than 2^62).
    static std::optional<std::int64_t> StepsToReach(double timeStep, double time);

protected:
    // Keeps the lattice and dt and makes room for psi. Throws std::bad_alloc.
    void PrepareLevel(const Lattice& lattice, double timeStep);
    // Called when the layers change (their damping enters the scheme's factors).
    virtual void LayersChanged() {}
    // Adds what the damping took from the point i this step (|psi|^2 before less after) to
    // the side of the box it lies on.
    void Absorb(int i, double lost)
    {
        (i < m_flow.leftBond ? m_absorbedLeft : m_absorbedRight) += lost;
    }
    bool Tracking() const { return m_flow.tracked; }
    // What the layers have taken since they were set, both sides.
    double Absorbed() const { return m_absorbedLeft + m_absorbedRight; }
    void CountStep() { ++m_stepCount; }
    // A one-level step is unitary but for what the layers take, and its rounding, the same at
    // every step, would drift sum |psi|^2 by a few 1e-17 to 1e-16 a step (1e-11 over 1e5
    // steps): after a step that took `taken`, psi is scaled to the norm the scheme keeps, the
    // start's less what the layers took since. (Scaled to the last step's norm instead, a
    // drift below half a unit in the last place of the scale would never be undone.)
    void KeepTheNorm(double taken);

    const Lattice& Grid() const { return m_lattice; }
    Amplitude* Data() { return m_psi.data(); }
    CAbsorbingLayers m_layers;

private:
    double Norm(int begin, int end) const;

    Lattice m_lattice;
    double m_timeStep = 0.0;
    std::int64_t m_stepCount = 0;
    std::vector<Amplitude> m_psi;
    FlowAccount m_flow;  // left and right: what lay there when the layers were set
    double m_absorbedLeft = 0.0;
    double m_absorbedRight = 0.0;
    double m_keptNorm = 0.0;  // sum |psi|^2 at the start (or the last Replace), less what the layers took
};
