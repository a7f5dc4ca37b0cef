// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/Lesson.h"
#include "sim/InitialValues.h"

#include <chrono>
#include <cstdint>
#include <functional>

class CSimulation;

// Where a run ends by itself: after a number of steps, or for a run until the packet has left
// at the first multiple of a chunk of steps at which `finished` says so, as tavon-batch's one
// step loop asks it (counted from the set-up, so that both end at the same step).
struct RunEnd
{
    std::int64_t steps = -1;  // steps since the set-up; -1: none
    std::int64_t chunk = 0;   // steps between two questions to `finished`; 0: none
    std::function<bool()> finished;

    bool IsOpen() const { return steps < 0 && chunk == 0; }
};

// When the simulation runs and how often it is drawn: the running flag, the pace (a speed in
// simulated time, or the classic steps between two pictures and frames a second), where the
// run ends, and the idle tick that steps and asks for a frame.
class CRunControl
{
public:
    using Clock = std::chrono::steady_clock;

    // If running and a frame is due: the steps of one frame, then render(). Returns the
    // running flag; a running simulation that waits for its next frame does nothing.
    int IdleTick(CSimulation& simulation, const std::function<void()>& render,
                 Clock::time_point now = Clock::now());
    // The steps of one "Step" while stopped: at a speed, the simulated time of kStepWallTime
    // at it (at least one step); at the classic pace, the steps between two pictures.
    std::int64_t StepsOfAStep(const CSimulation& simulation) const;
    // How long until the next frame is due: zero without a pace, or when one is due.
    std::chrono::microseconds TimeToNextFrame(Clock::time_point now = Clock::now()) const;

    // A speed in simulated time (a multiple of kNormalSpeed), frames at the display's rate;
    // 0 goes back to the classic pace.
    void SetSpeed(double speed);
    double Speed() const { return m_dSpeed; }
    void SetDisplayRate(double framesPerSecond);
    // The end of the run of a set-up whose step count is now `setUpSteps`.
    void SetEnd(RunEnd end, std::int64_t setUpSteps);
    const RunEnd& End() const { return m_end; }
    // Whether the run has reached the end it was set, since it was set: a lesson over. The run
    // control itself would run on freely; the window's commands run no further.
    bool EndReached() const { return m_bEndReached; }
    // One "Step" of a stopped run (StepsOfAStep), to its end at most: the end is asked where
    // a running frame asks it.
    void Step(CSimulation& simulation);

    int m_bRunning = 0;
    int m_nStepsPerFrame = kInitialStepsPerFrame;
    int m_nMaxFramesPerSecond = 0;  // 0: no limit

private:
    // Frames due at fixed intervals, so that the rate holds on average; false while waiting.
    bool FrameIsDue(double framesPerSecond, Clock::time_point now);
    // The steps of a frame at the speed: the simulated time that has passed in wall time since
    // the anchor, at most what keeps a frame short (behind that, the anchor moves on).
    std::int64_t StepsAtSpeed(const CSimulation& simulation, Clock::time_point now);
    // The steps allowed before the end, or before the next question whether it is reached.
    std::int64_t StepsBeforeTheEnd(const CSimulation& simulation, std::int64_t steps) const;
    // Whether the run has reached its end after the frame's steps; the end is then open.
    bool ReachedTheEnd(const CSimulation& simulation);

    Clock::time_point m_nextFrame{};
    double m_dSpeed = 0.0;
    double m_dDisplayRate = 60.0;
    Clock::time_point m_anchorTime{};
    std::int64_t m_anchorSteps = -1;  // -1: the next frame sets the anchor
    Clock::time_point m_lastFrame{};
    RunEnd m_end;
    std::int64_t m_setUpSteps = 0;
    bool m_bEndReached = false;
};
