// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/InitialValues.h"

#include <chrono>
#include <functional>

class CSimulation;

// When the simulation runs and how often it is drawn: the running flag, the steps between
// two pictures, the pace (frames a second at most), and the idle tick that steps and asks
// for a frame.
class CRunControl
{
public:
    using Clock = std::chrono::steady_clock;

    // If running and a frame is due: m_nStepsPerFrame steps, then render(). Returns the
    // running flag; a running simulation that waits for its next frame does nothing.
    int IdleTick(CSimulation& simulation, const std::function<void()>& render,
                 Clock::time_point now = Clock::now());
    // How long until the next frame is due: zero without a pace, or when one is due.
    std::chrono::microseconds TimeToNextFrame(Clock::time_point now = Clock::now()) const;

    int m_bRunning = 0;
    int m_nStepsPerFrame = kInitialStepsPerFrame;
    int m_nMaxFramesPerSecond = 0;  // 0: no limit

private:
    Clock::time_point m_nextFrame{};
};
