// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunControl.h"

#include "sim/Simulation.h"
#include "sim/StepLoop.h"

#include <algorithm>
#include <cmath>

namespace {

// The most work a frame at a speed may do, in leapfrog point updates: a few milliseconds.
constexpr double kWorkPerFrame = 4e6;
// A pause longer than this (a menu, a dialog, a stop) starts the speed's count again.
constexpr std::chrono::milliseconds kLongPause(250);

}  // namespace

int CRunControl::IdleTick(CSimulation& simulation, const std::function<void()>& render,
                          Clock::time_point now)
{
    // A stopped run leaves at once: no step, no render and no move of the frame clock.
    if (m_bRunning == 0)
        return 0;
    // With a speed set, m_nMaxFramesPerSecond has no say. At the classic pace 0 there skips
    // FrameIsDue, so each idle tick steps and draws.
    const double framesPerSecond = m_dSpeed > 0.0 ? m_dDisplayRate : m_nMaxFramesPerSecond;
    if (framesPerSecond > 0 && !FrameIsDue(framesPerSecond, now))
        return m_bRunning;
    const std::int64_t wanted = m_dSpeed > 0.0 ? StepsAtSpeed(simulation, now) : m_nStepsPerFrame;
    RunSteps(simulation, StepsBeforeTheEnd(simulation, wanted));
    // Asked after the steps and before render(), so that the callback already finds the running
    // flag at 0 in the run's last frame.
    if (ReachedTheEnd(simulation))
        m_bRunning = 0;
    render();
    return m_bRunning;
}

bool CRunControl::FrameIsDue(double framesPerSecond, Clock::time_point now)
{
    if (now < m_nextFrame)
        return false;
    // After a pause (a dialog, a menu, a stop) the count starts again from now.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    // Counting on from the due time, not from now, keeps a late tick from delaying the frames
    // after it: with a period of 20 ms, a frame 3 ms late is followed by one due in 17 ms, but one
    // 25 ms late by one due in 20.
    m_nextFrame = (now - m_nextFrame > period ? now : m_nextFrame) + period;
    return true;
}

std::int64_t CRunControl::StepsAtSpeed(const CSimulation& simulation, Clock::time_point now)
{
    const std::int64_t done = simulation.StepCount();
    // A step count below the anchor means that the count has started afresh. A new anchor leaves
    // nothing due yet, so this frame makes no steps.
    if (m_anchorSteps < 0 || done < m_anchorSteps || now - m_lastFrame > kLongPause) {
        m_anchorTime = now;
        m_anchorSteps = done;
    }
    m_lastFrame = now;
    const double elapsed = std::chrono::duration<double>(now - m_anchorTime).count();
    // Whole steps are counted from the anchor, not from the last frame, so fractions add up: at
    // 2.5 steps a frame, the frames make 2, 3, 2, 3.
    const double due = std::floor(elapsed * m_dSpeed * kNormalSpeed / simulation.TimeStep());
    // At least one step, or a grid whose single step exceeds the frame's work would stand still.
    const double most = std::max(
        1.0, kWorkPerFrame / (simulation.Points() *
                              static_cast<double>(simulation.Propagator().WorkPerPoint())));
    const double wanted = static_cast<double>(m_anchorSteps) + due - static_cast<double>(done);
    if (wanted > most) {  // behind: the run goes as fast as frames stay short
        m_anchorTime = now;
        m_anchorSteps = done + static_cast<std::int64_t>(most);
        return static_cast<std::int64_t>(most);
    }
    // Steps made by hand between two close frames can put the count ahead of the time due; the run
    // then waits.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(wanted));
}

std::int64_t CRunControl::StepsBeforeTheEnd(const CSimulation& simulation, std::int64_t steps) const
{
    const std::int64_t done = simulation.StepCount() - m_setUpSteps;
    if (m_end.steps >= 0)
        steps = std::min(steps, std::max<std::int64_t>(0, m_end.steps - done));
    // No frame may jump over a multiple, where `finished` is asked: with a chunk of 100 and 250
    // steps done, at most 50 are allowed; on a multiple, a whole chunk.
    if (m_end.chunk > 0)
        steps = std::min(steps, m_end.chunk - done % m_end.chunk);
    return steps;
}

bool CRunControl::ReachedTheEnd(const CSimulation& simulation)
{
    const std::int64_t done = simulation.StepCount() - m_setUpSteps;
    const bool reached =
        (m_end.steps >= 0 && done >= m_end.steps) ||
        (m_end.chunk > 0 && done % m_end.chunk == 0 && m_end.finished && m_end.finished());
    if (reached) {
        m_end = RunEnd{};
        m_bEndReached = true;
    }
    return reached;
}

void CRunControl::Step(CSimulation& simulation)
{
    // StepsBeforeTheEnd cuts the step at each multiple of the chunk, hence the loop: 250 steps
    // from the set-up with a chunk of 100 go as 100, 100, 50. A stretch of 0 would never lower
    // `left`, so it breaks out.
    for (std::int64_t left = StepsOfAStep(simulation); left > 0 && !m_bEndReached;) {
        const std::int64_t steps = StepsBeforeTheEnd(simulation, left);
        RunSteps(simulation, steps);
        left -= steps;
        if (ReachedTheEnd(simulation) || steps == 0)
            break;
    }
}

std::int64_t CRunControl::StepsOfAStep(const CSimulation& simulation) const
{
    if (m_dSpeed <= 0.0)
        return m_nStepsPerFrame;
    const double steps = std::floor(kStepWallTime * m_dSpeed * kNormalSpeed / simulation.TimeStep());
    // The bound is tested before the cast, as converting a double beyond the integer's range is
    // undefined.
    return std::max<std::int64_t>(1, steps < 1e15 ? static_cast<std::int64_t>(steps) : 1000000000000000);
}

std::chrono::microseconds CRunControl::TimeToNextFrame(Clock::time_point now) const
{
    const bool paced = m_dSpeed > 0.0 || m_nMaxFramesPerSecond > 0;
    if (!paced || m_bRunning == 0 || now >= m_nextFrame)
        return std::chrono::microseconds(0);
    return std::chrono::duration_cast<std::chrono::microseconds>(m_nextFrame - now);
}

void CRunControl::SetSpeed(double speed)
{
    m_dSpeed = speed;
    // Drops the anchor, or the new speed would be applied to wall time that passed at the old one
    // and the run would jump.
    m_anchorSteps = -1;
}

void CRunControl::SetDisplayRate(double framesPerSecond)
{
    // Lower rates are ignored and the last one stays: a rate of 0 would make IdleTick run without
    // a pace.
    if (framesPerSecond >= 1.0)
        m_dDisplayRate = framesPerSecond;
}

void CRunControl::SetEnd(RunEnd end, std::int64_t setUpSteps)
{
    m_end = std::move(end);
    m_setUpSteps = setUpSteps;
    m_bEndReached = false;
}
