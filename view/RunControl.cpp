// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunControl.h"

#include "sim/Simulation.h"
#include "sim/StepLoop.h"

#include <algorithm>

int CRunControl::IdleTick(CSimulation& simulation, const std::function<void()>& render,
                          Clock::time_point now)
{
    if (m_bRunning == 0)
        return 0;
    if (m_nMaxFramesPerSecond > 0) {
        if (now < m_nextFrame)
            return m_bRunning;
        // Frames are due at fixed intervals, so that the rate holds on average; after a pause
        // (a dialog, a menu, a stop) the count starts again from now.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / m_nMaxFramesPerSecond));
        m_nextFrame = (now - m_nextFrame > period ? now : m_nextFrame) + period;
    }
    RunSteps(simulation, m_nStepsPerFrame);
    render();
    return m_bRunning;
}

std::chrono::microseconds CRunControl::TimeToNextFrame(Clock::time_point now) const
{
    if (m_nMaxFramesPerSecond <= 0 || m_bRunning == 0 || now >= m_nextFrame)
        return std::chrono::microseconds(0);
    return std::chrono::duration_cast<std::chrono::microseconds>(m_nextFrame - now);
}
