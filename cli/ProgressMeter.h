#pragma once

#include <chrono>
#include <cstdint>

// Shows "step n of N" on standard error once a run has taken more than a second, and only
// when standard error is a terminal.
class CProgressMeter
{
public:
    explicit CProgressMeter(std::int64_t total);
    ~CProgressMeter();

    void Update(std::int64_t done);

private:
    using Clock = std::chrono::steady_clock;

    std::int64_t m_total;
    bool m_enabled;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
};
