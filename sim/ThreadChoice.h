// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Whether a run's steps go faster shared among its threads or on one, as measured while they
// run: what else the machine does decides it, which no count of processors tells (on two
// processors that another program keeps busy, two threads wait for each other at every
// meeting, 20 times slower than one). The steps alternate between a stretch of the faster way
// and a short trial of the other, so that the trials take at most kTrialShare of the run's
// time; either way gives the same bits.
class CThreadChoice
{
public:
    struct Turn
    {
        bool shared = false;     // on all the threads, or on the caller's alone
        std::int64_t steps = 0;  // how many steps this way (1 ... count)
    };
    // How the next of count steps (1 or more) run.
    Turn Next(std::int64_t count);
    // What the turn took.
    void Took(const Turn& turn, double seconds);

    // A trial lasts about kTrialSeconds (at least a step), long enough that the threads'
    // wake-up weighs little in it and short enough to come often: a change of load is found
    // within kTrialSeconds / kTrialShare of the run. The first, on one thread, is so many
    // steps, and the threads' first as many as one thread makes in kTrialSeconds.
    static constexpr double kTrialSeconds = 2e-3;
    static constexpr double kTrialShare = 0.05;
    static constexpr std::int64_t kFirstTrialSteps = 64;

private:
    // The steps (of count at most) that take about kTrialSeconds at this speed.
    static std::int64_t TrialSteps(double secondsAStep, std::int64_t count);

    // Seconds a step took each way in its latest turn (index: shared); below 0: not yet timed.
    double m_secondsAStep[2] = {-1.0, -1.0};
    double m_sinceTrial = 0.0;  // seconds the faster way ran since the other's last trial
    // What that trial took: more than planned where the threads waited for each other, so
    // that the next comes later.
    double m_lastTrial = 0.0;
};
