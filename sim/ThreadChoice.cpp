// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThreadChoice.h"

#include <algorithm>
#include <cmath>

CThreadChoice::Turn CThreadChoice::Next(std::int64_t count)
{
    // One thread first: what the threads' trial is measured against, and what a trial costs
    // at least where the threads wait for each other.
    if (m_secondsAStep[0] < 0.0)
        return {false, std::min(count, kFirstTrialSteps)};
    if (m_secondsAStep[1] < 0.0)
        return {true, TrialSteps(m_secondsAStep[0], count)};
    const bool faster = m_secondsAStep[1] <= m_secondsAStep[0];
    // A trial of 2 ms or less is followed by 0.04 s of the faster way, one of 10 ms by 0.2 s.
    if (m_sinceTrial * kTrialShare < std::max(kTrialSeconds, m_lastTrial))
        return {faster, count};
    return {!faster, TrialSteps(m_secondsAStep[!faster], count)};
}

std::int64_t CThreadChoice::TrialSteps(double secondsAStep, std::int64_t count)
{
    // At 1e-5 s a step this gives 200 steps; a time of 0 takes the cap, which also keeps the cast
    // in range.
    const double steps = secondsAStep > 0.0 ? std::ceil(kTrialSeconds / secondsAStep) : 1e9;
    return std::min(count, static_cast<std::int64_t>(std::min(steps, 1e9)));
}

void CThreadChoice::Took(const Turn& turn, double seconds)
{
    if (turn.steps <= 0)
        return;
    // Judged by the times before this turn's is stored below, as Next() chose it; each way's first
    // turn counts as a trial.
    const bool wasFaster = m_secondsAStep[0] >= 0.0 && m_secondsAStep[1] >= 0.0 &&
                           turn.shared == (m_secondsAStep[1] <= m_secondsAStep[0]);
    if (wasFaster) {
        m_sinceTrial += seconds;
    } else {
        m_sinceTrial = 0.0;
        m_lastTrial = seconds;
    }
    // A negative time is raised to 0, since below 0 would mean not yet timed.
    m_secondsAStep[turn.shared] = std::max(0.0, seconds) / static_cast<double>(turn.steps);
}
