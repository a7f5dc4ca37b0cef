// SPDX-License-Identifier: GPL-3.0-or-later
#include "Leapfrog.h"

#include "Hamiltonian.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

CLeapfrog::CLeapfrog(LeapfrogKernel kernel)
    : m_kernel(kernel),
      m_dampedKernel(DampedVariantOf(kernel))
{
}

CLeapfrog::~CLeapfrog() = default;

void CLeapfrog::SetThreads(int count, ThreadUse use)
{
    if (m_threads->Count() != std::max(1, count))
        m_threads = std::make_unique<CStepThreads>(count);
    m_threadUse = use;
    m_threadChoice = CThreadChoice{};
}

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
    m_threadChoice = CThreadChoice{};  // a new grid's steps take their own times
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
    const int shared = PartsOfAPass(m_threads->Count());
    if (shared <= 1 || m_threadUse == ThreadUse::Given) {
        StepsInParts(count, shared);
        return;
    }
    const int alone = PartsOfAPass(1);
    using Clock = std::chrono::steady_clock;
    while (count > 0) {
        const CThreadChoice::Turn turn = m_threadChoice.Next(std::min(count, kMostStepsAJob));
        const Clock::time_point begun = Clock::now();
        StepsInParts(turn.steps, turn.shared ? shared : alone);
        m_threadChoice.Took(turn, std::chrono::duration<double>(Clock::now() - begun).count());
        count -= turn.steps;
    }
}

void CLeapfrog::StepsInParts(std::int64_t count, int parts)
{
    if (parts == 0) {
        for (; count > 0; --count)
            Step();
        return;
    }
    for (; count > 0; count -= std::min(count, kMostStepsAJob))
        Passes(std::min(count, kMostStepsAJob), parts);
}

int CLeapfrog::PartsOfAPass(int threadsAtMost) const
{
    // A part holds its trapezoid's top and both corners, and a thread enough points to pay
    // for the meetings.
    const int points = m_lattice.points;
    const int threads =
        std::min(threadsAtMost, points / std::max(m_leastPointsAThread, kLeastPointsAPart));
    if (threads > 1)
        return threads;
    return points >= m_blockedFrom && points >= kLeastPointsAPart ? 1 : 0;
}

// Level t + j's values at the bonds' points of a pass, kept as the level passes them (a later
// level overwrites them), for the flows that are added up after the pass in the steps' order.
void CLeapfrog::KeepBonds(LevelBonds bonds, int level, const Amplitude* values, int from,
                          int to) const
{
    if (!m_flow.tracked || level >= bonds.levels)
        return;
    const int points[4] = {m_flow.leftBond - 1, m_flow.leftBond, m_flow.rightBond - 1,
                           m_flow.rightBond};
    for (int k = 0; k < 4; ++k) {
        if (points[k] >= from && points[k] < to)
            bonds.values[level][k] = values[points[k]];
    }
}

// Points [begin, end) of a level; on a ring the end points take their neighbours across the
// ends.
void CLeapfrog::UpdateLevel(const Amplitude* c, const Amplitude* p, Amplitude* n, int begin,
                            int end) const
{
    if (begin >= end)
        return;
    const int last = m_lattice.Last();
    if (m_lattice.boundary != BoundaryPeriodic) {
        UpdateRange(c, p, n, begin, end);
        return;
    }
    if (begin == 0)
        EndPointOf(c, p, n, 0, last, 1);
    UpdateRange(c, p, n, std::max(begin, 1), std::min(end, last));
    if (end == last + 1)
        EndPointOf(c, p, n, last, last - 1, 0);
}

// Levels t + 1 ... t + levels over the points [from, to), block by block, each level a point
// behind the one before. The three arrays rotate as the steps would rotate them: level t + j
// is made from the arrays of levels t + j - 1 (current) and t + j - 2 (previous) into that of
// level t + j - 3. There it overwrites values that level t + j - 2 needs at i - 1 ... i + 1
// and level t + j - 1 at i, which have both passed i + 1 by then, as each level runs at least
// a point behind the one before. At a wall (a closed side) every level goes to the wall, whose
// zero is every level's; at an open side, whose neighbours another pass makes, level t + j
// stops j - 1 points short, so that it needs nothing from beyond: a trapezoid, whose missing
// corners the seams make afterwards.
void CLeapfrog::Trapezoid(Amplitude* const (&arrays)[3], LevelBonds bonds, int from, int to,
                          bool leftOpen, bool rightOpen) const
{
    const int levels = bonds.levels;
    const auto startOf = [&](int j) { return leftOpen ? from + (j - 1) : from; };
    const auto limitOf = [&](int j) { return rightOpen ? to - (j - 1) : to; };
    KeepBonds(bonds, 0, arrays[1], from, to);
    int made[kLevelsAPass + 1];  // level t + j is made on [startOf(j), made[j])
    for (int j = 1; j <= levels; ++j)
        made[j] = startOf(j);
    for (int begin = from; begin < to; begin += m_block) {
        const int blockEnd = std::min(begin + m_block, to);
        for (int j = 1; j <= levels; ++j) {
            const int upTo = j == 1 ? blockEnd
                             : made[j - 1] == limitOf(j - 1)
                                 ? limitOf(j)
                                 : std::min(made[j - 1] - 1, limitOf(j));
            if (upTo <= made[j])
                continue;
            Amplitude* out = arrays[(j + 1) % 3];
            UpdateLevel(arrays[j % 3], arrays[(j - 1) % 3], out, made[j], upTo);
            KeepBonds(bonds, j, out, made[j], upTo);
            made[j] = upTo;
        }
    }
}

// The corners the trapezoids on both sides of the point s left: level t + j on the 2 (j - 1)
// points about s, lowest level first, each from the levels below it, which are complete there
// by then (on a ring s = 0 joins the last points to the first).
void CLeapfrog::Seam(Amplitude* const (&arrays)[3], LevelBonds bonds, int s) const
{
    const int points = m_lattice.points;
    for (int j = 2; j <= bonds.levels; ++j) {
        Amplitude* out = arrays[(j + 1) % 3];
        const int from = s - (j - 1);
        const int to = s + (j - 1);
        const auto update = [&](int begin, int end) {
            UpdateLevel(arrays[j % 3], arrays[(j - 1) % 3], out, begin, end);
            KeepBonds(bonds, j, out, begin, end);
        };
        if (from < 0) {  // across the ring's ends
            update(from + points, points);
            update(0, to);
        } else {
            update(from, to);
        }
    }
}

// Walls are never made; their zeros are every level's.
void CLeapfrog::KeepWalls(Amplitude* const (&arrays)[3], LevelBonds bonds) const
{
    if (m_lattice.boundary != BoundaryFixed)
        return;
    const int last = m_lattice.Last();
    for (int j = 0; j < bonds.levels; ++j) {
        KeepBonds(bonds, j, arrays[(j + 1) % 3], 0, 1);
        KeepBonds(bonds, j, arrays[(j + 1) % 3], last, last + 1);
    }
}

// count steps in passes of kLevelsAPass levels (the last pass fewer), the grid split into parts,
// one a thread: each makes the trapezoid of its part, then, once all have, the seam at its
// part's left edge (a ring has a seam at its ends as well, also in one part; walls have none).
// Every point of every level is made by the same kernel from the same values as one step at a
// time would make it.
void CLeapfrog::Passes(std::int64_t count, int parts)
{
    const bool ring = m_lattice.boundary == BoundaryPeriodic;
    const int first = ring ? 0 : 1;
    const int end = ring ? m_lattice.points : m_lattice.Last();
    std::vector<int> edges(static_cast<std::size_t>(parts) + 1);
    for (int t = 0; t <= parts; ++t)
        edges[static_cast<std::size_t>(t)] =
            first + static_cast<int>(static_cast<std::int64_t>(end - first) * t / parts);
    const std::unique_ptr<Amplitude[][4]> bondValues(new Amplitude[count][4]);
    Amplitude(*atBonds)[4] = bondValues.get();
    Amplitude* const start[3] = {m_previous, m_current, m_next};
    const auto part = [&](int t) {
        Amplitude* arrays[3] = {start[0], start[1], start[2]};
        const int from = edges[static_cast<std::size_t>(t)];
        const int to = edges[static_cast<std::size_t>(t) + 1];
        for (std::int64_t done = 0; done < count; done += kLevelsAPass) {
            const int levels = static_cast<int>(std::min<std::int64_t>(kLevelsAPass, count - done));
            const LevelBonds bonds{atBonds + done, levels};
            Trapezoid(arrays, bonds, from, to, ring || t > 0, ring || t + 1 < parts);
            if (t == 0)
                KeepWalls(arrays, bonds);
            m_threads->Meet();
            if (ring || t > 0)
                Seam(arrays, bonds, from);
            m_threads->Meet();
            // As the steps rotate them: levels t + levels - 1, t + levels and the free array.
            Amplitude* const rotated[3] = {arrays[levels % 3], arrays[(levels + 1) % 3],
                                           arrays[(levels + 2) % 3]};
            std::copy(rotated, rotated + 3, arrays);
        }
    };
    m_threads->Run(part, parts);
    for (std::int64_t k = 0; k < count; ++k) {
        if (m_flow.tracked)
            TallyBonds(atBonds[k]);
        RotateArrays();
    }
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
