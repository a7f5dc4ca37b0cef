// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

// Shows "step n of N" (or "value n of N" for a sweep, or any other unit) on standard error
// once a run has taken more than a second, and only when standard error is a terminal. The line is cleared when the run ends; an interrupted
// run keeps it, ended by a line end, so that the shell's prompt starts on a line of its own.
class CProgressMeter
{
public:
    explicit CProgressMeter(std::int64_t total, const char* unit = "step");
    ~CProgressMeter();
    CProgressMeter(const CProgressMeter&) = delete;
    CProgressMeter& operator=(const CProgressMeter&) = delete;

    void Update(std::int64_t done);
    void Interrupted();

private:
    using Clock = std::chrono::steady_clock;

    std::int64_t m_total;
    const char* m_unit;
    bool m_enabled;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
};
