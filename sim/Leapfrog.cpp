// SPDX-License-Identifier: GPL-3.0-or-later
#include "Leapfrog.h"

#include "Hamiltonian.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

CLeapfrog::CLeapfrog(LeapfrogKernel kernel)
    : m_kernel(kernel),
      m_dampedKernel(DampedVariantOf(kernel))
{
}

CLeapfrog::~CLeapfrog() = default;

void CLeapfrog::Prepare(const Lattice& lattice, double timeStep)
{
    Release();
    // Allocate into locals first, so that a failure keeps nothing; zeros, so that a level
    // set by hand meets defined walls.
    const auto count = static_cast<std::size_t>(lattice.points);
    std::unique_ptr<Amplitude[]> first(new Amplitude[count]());
    std::unique_ptr<Amplitude[]> second(new Amplitude[count]());
    std::unique_ptr<Amplitude[]> third(new Amplitude[count]());
    m_storage[0] = std::move(first);
    m_storage[1] = std::move(second);
    m_storage[2] = std::move(third);
    m_current = m_storage[0].get();
    m_previous = m_storage[1].get();
    m_next = m_storage[2].get();
    m_lattice = lattice;
    m_stepFactor = 2.0 * timeStep;
    m_stepCount = 0;
}

void CLeapfrog::Release()
{
    m_layers.Clear();
    m_flow = FlowAccount{};
    for (auto& storage : m_storage)
        storage.reset();
    m_current = m_previous = m_next = nullptr;
    m_lattice = Lattice{};
    m_stepCount = 0;
}

void CLeapfrog::Start(const Amplitude* initial)
{
    const int count = m_lattice.points;
    const int last = m_lattice.Last();
    const double dx2 = m_lattice.dx2;
    Amplitude* start = m_previous;
    Amplitude* first = m_current;
    std::copy(initial, initial + count, start);

    const double dt = m_stepFactor * 0.5;
    for (int i = 0; i < count; ++i) {
        const int l = (i == 0) ? last : i - 1;
        const int r = (i == last) ? 0 : i + 1;
        first[i].re = start[i].re + KineticTerm(start[l].im, start[i].im, start[r].im, dx2) * dt;
        first[i].im =
            start[i].im + NegatedKineticTerm(start[l].re, start[i].re, start[r].re, dx2) * dt;
    }

    if (m_lattice.boundary == BoundaryFixed) {
        for (Amplitude* psi : {m_current, m_next, m_previous}) {
            psi[0] = Amplitude{0.0, 0.0};
            psi[last] = Amplitude{0.0, 0.0};
        }
    }
    m_stepCount = 0;
}

void CLeapfrog::StartFromLevels(const Amplitude* initial, const Amplitude* first)
{
    SetLevels(first, initial);
    if (m_lattice.boundary == BoundaryFixed) {
        const int last = m_lattice.Last();
        for (Amplitude* psi : {m_current, m_next, m_previous})
            psi[0] = psi[last] = Amplitude{0.0, 0.0};
    }
    m_stepCount = 0;
}

void CLeapfrog::Replace(const Amplitude* present)
{
    SetLevels(present, present);
}

void CLeapfrog::SetLevels(const Amplitude* current, const Amplitude* previous)
{
    std::copy(current, current + m_lattice.points, m_current);
    std::copy(previous, previous + m_lattice.points, m_previous);
}

void CLeapfrog::UpdatePoints(int begin, int end)
{
    UpdateRange(m_current, m_previous, m_next, begin, end);
}

void CLeapfrog::UpdateRange(const Amplitude* c, const Amplitude* p, Amplitude* n, int begin,
                            int end) const
{
    if (begin >= end)
        return;
    const double* v = m_lattice.potential;
    const double dx2 = m_lattice.dx2;
    if (m_layers.Empty()) {
        m_kernel(c, p, n, v, m_stepFactor, dx2, begin, end);
        return;
    }
    // The layers with the damped kernel, the inside with the plain one.
    const int leftEnd = std::clamp(m_layers.LeftEnd(), begin, end);
    const int rightBegin = std::clamp(m_layers.RightBegin(), leftEnd, end);
    for (const auto& [from, to, layer] :
         {std::tuple{begin, leftEnd, true}, std::tuple{leftEnd, rightBegin, false},
          std::tuple{rightBegin, end, true}}) {
        if (from >= to)
            continue;
        if (layer)
            m_dampedKernel(c, p, n, v, m_stepFactor, dx2, from, to, m_layers.StepFactors(from),
                           m_layers.KeepFactors(from));
        else
            m_kernel(c, p, n, v, m_stepFactor, dx2, from, to);
    }
}

void CLeapfrog::EndPoint(int i, int l, int r)
{
    EndPointOf(m_current, m_previous, m_next, i, l, r);
}

void CLeapfrog::EndPointOf(const Amplitude* c, const Amplitude* p, Amplitude* n, int i, int l,
                           int r) const
{
    const double* v = m_lattice.potential;
    if (m_layers.Empty()) {
        LeapfrogPoint(c, p, n, v, m_stepFactor, m_lattice.dx2, i, l, r);
        return;
    }
    // The ends lie inside the layers.
    DampedLeapfrogPoint(c, p, n, v, m_lattice.dx2, i, l, r, *m_layers.StepFactors(i),
                        *m_layers.KeepFactors(i));
}

void CLeapfrog::StepFixed()
{
    UpdatePoints(1, m_lattice.Last());
    TallyFlow();
    RotateArrays();
}

void CLeapfrog::StepPeriodic()
{
    const int last = m_lattice.Last();
    EndPoint(0, last, 1);
    UpdatePoints(1, last);
    EndPoint(last, last - 1, 0);
    TallyFlow();
    RotateArrays();
}

void CLeapfrog::Steps(std::int64_t count)
{
    if (m_lattice.points >= m_blockedFrom && m_lattice.boundary == BoundaryFixed) {
        for (; count >= kLevelsAPass; count -= kLevelsAPass)
            StepLevels(kLevelsAPass);
    }
    if (m_lattice.points >= m_blockedFrom) {
        for (; count >= 2; count -= 2)
            StepPair();
    }
    for (; count > 0; --count)
        Step();
}

// Fixed ends: levels t + 1 ... t + levels in one pass, block by block, each level a point
// behind the one before. The three arrays rotate as the steps would rotate them: level t + j
// is made from the arrays of levels t + j - 1 (current) and t + j - 2 (previous) into that of
// level t + j - 3. There it overwrites values that level t + j - 2 needs at i - 1 ... i + 1
// and level t + j - 1 at i, which have both passed i + 1 by then, as each level runs at least
// a point behind the one before. The walls hold zero in every array. The flows of each step
// need its present level at the two bonds, which a later level overwrites, so they are kept
// as the levels pass the bonds and added afterwards, in the steps' order.
void CLeapfrog::StepLevels(int levels)
{
    Amplitude* arrays[3] = {m_previous, m_current, m_next};  // levels t - 1, t, t + 1
    const int last = m_lattice.Last();
    const int bondPoints[4] = {m_flow.leftBond - 1, m_flow.leftBond, m_flow.rightBond - 1,
                               m_flow.rightBond};
    Amplitude atBonds[kLevelsAPass][4];  // level t + j at the bonds' points, j < levels
    const auto Keep = [&](int level, const Amplitude* values, int from, int to) {
        if (!m_flow.tracked || level >= levels)
            return;
        for (int k = 0; k < 4; ++k) {
            if (bondPoints[k] >= from && bondPoints[k] < to)
                atBonds[level][k] = values[bondPoints[k]];
        }
    };
    Keep(0, arrays[1], 0, m_lattice.points);
    int made[kLevelsAPass + 1];  // level t + j is made on [1, made[j])
    std::fill(made, made + kLevelsAPass + 1, 1);
    for (int begin = 1; begin < last; begin += m_block) {
        made[0] = std::min(begin + m_block, last);  // how far level t + 1 may go
        for (int j = 1; j <= levels; ++j) {
            const int upTo = made[j - 1] == last ? last : made[j - 1] - 1;
            if (j == 1) {
                UpdateRange(arrays[1], arrays[0], arrays[2], made[1], made[0]);
                Keep(1, arrays[2], made[1], made[0]);
                made[1] = made[0];
                continue;
            }
            Amplitude* out = arrays[(j + 1) % 3];
            UpdateRange(arrays[j % 3], arrays[(j - 1) % 3], out, made[j], upTo);
            Keep(j, out, made[j], upTo);
            made[j] = std::max(made[j], upTo);
        }
    }
    // Walls are never made; their zeros are every level's.
    for (int j = 1; j < levels; ++j) {
        Keep(j, arrays[(j + 1) % 3], 0, 1);
        Keep(j, arrays[(j + 1) % 3], last, last + 1);
    }
    for (int j = 0; j < levels; ++j) {
        if (m_flow.tracked)
            TallyBonds(atBonds[j]);
        RotateArrays();
    }
}

// The levels t (current), t - 1 (previous) and the free array: level t + 1 goes into the free
// array from (current, previous), level t + 2 into the previous array from (level t + 1,
// current), as two Step calls would put them. Each point is computed by the same kernel from
// the same values: level t + 2 at point i needs level t + 1 at i - 1, i and i + 1, so it runs
// a point behind, and it overwrites level t - 1 at i only after level t + 1 at i has used it.
// The periodic ends need the other end's level t + 1, so their level t + 2 comes last.
void CLeapfrog::StepPair()
{
    const Amplitude* c = m_current;
    Amplitude* p = m_previous;
    Amplitude* n = m_next;
    const int last = m_lattice.Last();
    const bool periodic = m_lattice.boundary == BoundaryPeriodic;
    if (periodic)
        EndPointOf(c, p, n, 0, last, 1);
    int lagging = 1;  // the first interior point whose level t + 2 is still to be made
    for (int begin = 1; begin < last; begin += m_block) {
        const int end = std::min(begin + m_block, last);
        UpdateRange(c, p, n, begin, end);
        UpdateRange(n, c, p, lagging, end - 1);
        lagging = std::max(lagging, end - 1);
    }
    if (periodic)
        EndPointOf(c, p, n, last, last - 1, 0);
    UpdateRange(n, c, p, lagging, last);
    if (periodic) {
        EndPointOf(n, c, p, 0, last, 1);
        EndPointOf(n, c, p, last, last - 1, 0);
    }
    // The flows of each step from its own present level, in the steps' order.
    TallyFlow();
    RotateArrays();
    TallyFlow();
    RotateArrays();
}

void CLeapfrog::TallyFlow()
{
    if (!m_flow.tracked)
        return;
    const Amplitude atBonds[4] = {m_current[m_flow.leftBond - 1], m_current[m_flow.leftBond],
                                  m_current[m_flow.rightBond - 1], m_current[m_flow.rightBond]};
    TallyBonds(atBonds);
}

void CLeapfrog::TallyBonds(const Amplitude (&atBonds)[4])
{
    const auto flowInto = [this](const Amplitude& l, const Amplitude& r) {  // l, then r
        return (m_stepFactor / m_lattice.dx2) * (l.re * r.im - l.im * r.re);
    };
    m_flow.left -= flowInto(atBonds[0], atBonds[1]);
    m_flow.right += flowInto(atBonds[2], atBonds[3]);
}

double CLeapfrog::ConservedNorm(int begin, int end) const
{
    double sum = 0.0;
    for (int j = begin; j < end; ++j)
        sum += m_current[j].re * m_previous[j].re + m_current[j].im * m_previous[j].im;
    return sum;
}

FlowAccount CLeapfrog::Flow() const
{
    FlowAccount flow = m_flow;
    if (flow.tracked) {
        flow.inside = ConservedNorm(flow.leftBond, flow.rightBond);
        flow.between = ConservedNorm(m_layers.LeftEnd(), m_layers.RightBegin());
        flow.total = ConservedNorm(0, m_lattice.points);
    }
    return flow;
}

void CLeapfrog::Step()
{
    if (m_lattice.boundary == BoundaryFixed)
        StepFixed();
    else if (m_lattice.boundary == BoundaryPeriodic)
        StepPeriodic();
}

void CLeapfrog::RotateArrays()
{
    ++m_stepCount;
    Amplitude* computed = m_next;
    m_next = m_previous;
    m_previous = m_current;
    m_current = computed;
}

Amplitude CLeapfrog::StationaryFactor(double energy) const
{
    const double phase = TimeStep() * energy;
    return {std::sqrt(std::max(0.0, 1.0 - phase * phase)), -phase};
}

std::optional<std::int64_t> CLeapfrog::StepsToReach(double timeStep, double time)
{
    // Beyond 2^62 steps a run would not end in any lifetime, and the count must stay exact.
    constexpr double kMostSteps = 4611686018427387904.0;
    const double guess = std::ceil(time / timeStep) - 1.0;
    if (!(timeStep > 0.0) || !(guess < kMostSteps))
        return std::nullopt;
    const auto reached = [&](std::int64_t n) { return TimeAfter(timeStep, n) >= time; };
    // A first guess, then the exact answer by the clock's own arithmetic.
    auto n = static_cast<std::int64_t>(std::max(0.0, guess));
    while (n > 0 && reached(n - 1))
        --n;
    while (!reached(n))
        ++n;
    return n;
}

void CLeapfrog::SetAbsorbingLayers(double width, double waveNumber, int leftBond, int rightBond)
{
    m_layers.Build(m_lattice.points, m_lattice.dx, m_stepFactor, waveNumber, width);
    // The account starts now, with what lies in each layer already counted as gone there.
    m_flow = FlowAccount{};
    if (m_layers.Empty() || m_current == nullptr)
        return;
    m_flow.tracked = true;
    // Both bonds where no damping reaches, the left one not right of the right one.
    m_flow.leftBond = std::clamp(leftBond, m_layers.LeftEnd(), m_layers.RightBegin());
    m_flow.rightBond = std::clamp(rightBond, m_flow.leftBond, m_layers.RightBegin());
    m_flow.left = ConservedNorm(0, m_flow.leftBond);
    m_flow.right = ConservedNorm(m_flow.rightBond, m_lattice.points);
    m_flow.startTotal = ConservedNorm(0, m_lattice.points);
}
