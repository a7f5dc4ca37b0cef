// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneLevelPropagator.h"

#include <algorithm>
#include <cmath>

void COneLevelPropagator::PrepareLevel(const Lattice& lattice, double timeStep)
{
    m_psi.assign(static_cast<std::size_t>(lattice.points), Amplitude{});
    m_lattice = lattice;
    m_timeStep = timeStep;
    m_stepCount = 0;
    m_layers.Build(lattice.points, lattice.dx, 2.0 * timeStep, 0.0, 0.0);  // none, on this grid
    m_flow = FlowAccount{};
}

void COneLevelPropagator::Release()
{
    m_psi = {};
    m_stepCount = 0;
    m_layers.Clear();
    m_flow = FlowAccount{};
}

void COneLevelPropagator::Start(const Amplitude* initial)
{
    m_stepCount = 0;
    Replace(initial);
}

void COneLevelPropagator::StartFromLevels(const Amplitude* initial, const Amplitude*)
{
    Start(initial);
}

// Swaps in a new wave function without touching the step count, so the clock runs on; Start resets
// the count before coming here.
void COneLevelPropagator::Replace(const Amplitude* present)
{
    std::copy(present, present + m_lattice.points, m_psi.begin());
    // The walls are zeroed before the norm is taken, so that whatever the caller had there does
    // not enter m_keptNorm.
    if (!m_lattice.Periodic() && m_lattice.points > 0)
        m_psi.front() = m_psi.back() = Amplitude{};
    m_keptNorm = Norm(0, m_lattice.points);
}

void COneLevelPropagator::KeepTheNorm(double taken)
{
    m_keptNorm -= taken;
    const double after = Norm(0, m_lattice.points);
    // Written as a negation so that a NaN norm also returns here; psi is then left as it is, with
    // no division by zero or root of a negative number.
    if (!(after > 0.0 && m_keptNorm > 0.0))
        return;
    // The norm is quadratic in psi, hence the root: a kept norm of 0.98 against 0.5 after the step
    // gives a scale of 1.4.
    const double scale = std::sqrt(m_keptNorm / after);
    for (Amplitude& a : m_psi)
        a = {a.re * scale, a.im * scale};
}

void COneLevelPropagator::SetAbsorbingLayers(double width, double waveNumber, int leftBond,
                                             int rightBond)
{
    m_layers.Build(m_lattice.points, m_lattice.dx, 2.0 * m_timeStep, waveNumber, width);
    m_flow = FlowAccount{};
    m_absorbedLeft = m_absorbedRight = 0.0;
    LayersChanged();
    if (m_layers.Empty() || m_psi.empty())
        return;
    // The account starts now, with what lies in each layer already counted as gone there.
    m_flow.tracked = true;
    // Both bonds are held between the layers, so each layer lies wholly on one side, as Absorb's
    // single test against leftBond needs. With layers ending at 20 and beginning at 180, bonds 10
    // and 15 both become 20 and the inside is empty.
    m_flow.leftBond = std::clamp(leftBond, m_layers.LeftEnd(), m_layers.RightBegin());
    m_flow.rightBond = std::clamp(rightBond, m_flow.leftBond, m_layers.RightBegin());
    m_flow.startTotal = Norm(0, m_lattice.points);
}

FlowAccount COneLevelPropagator::Flow() const
{
    // The norms are summed afresh into a copy at every call, so the stored account keeps only the
    // bonds and the start total.
    FlowAccount flow = m_flow;
    if (flow.tracked) {
        flow.total = Norm(0, m_lattice.points);
        flow.inside = Norm(flow.leftBond, flow.rightBond);
        flow.between = Norm(m_layers.LeftEnd(), m_layers.RightBegin());
        flow.left = Norm(0, flow.leftBond) + m_absorbedLeft;
        flow.right = Norm(flow.rightBond, m_lattice.points) + m_absorbedRight;
    }
    return flow;
}

double COneLevelPropagator::Norm(int begin, int end) const
{
    double sum = 0.0;
    for (int i = begin; i < end; ++i) {
        const Amplitude& a = m_psi[static_cast<std::size_t>(i)];
        sum += a.re * a.re + a.im * a.im;
    }
    return sum;
}

std::optional<std::int64_t> COneLevelPropagator::StepsToReach(double timeStep, double time)
{
    // Beyond 2^62 steps a run would not end in any lifetime, and the count must stay exact.
    constexpr double kMostSteps = 4611686018427387904.0;
    const double guess = std::ceil(time / timeStep);
    // The negated tests refuse NaN too, as well as the infinite quotient of a zero step, before
    // the cast to an integer could overflow.
    if (!(timeStep > 0.0) || !(guess < kMostSteps))
        return std::nullopt;
    const auto reached = [&](std::int64_t n) { return TimeAfter(timeStep, n) >= time; };
    // A first guess, then the exact answer by the clock's own arithmetic.
    auto n = static_cast<std::int64_t>(std::max(0.0, guess));
    // The quotient's rounding can put the guess off by a step, so n is lowered while fewer steps
    // suffice, then raised until the clock reaches the time. For dt = 0.25 and time 1.1 the guess
    // is 5; four steps give only 1.0, so 5 stays.
    while (n > 0 && reached(n - 1))
        --n;
    while (!reached(n))
        ++n;
    return n;
}
