// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressMeter.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Keeps one status line on standard error and rewrites it in place, limited by a steady clock.
// m_shown records whether that line is on the terminal, which tells the destructor and Interrupted
// whether there is something to clear or end.
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRefreshInterval = std::chrono::milliseconds(250);

}  // namespace

CProgressMeter::CProgressMeter(std::int64_t total, const char* unit)
    : m_total(total),
      m_unit(unit),
      m_enabled(isatty(STDERR_FILENO) == 1),
      m_start(Clock::now()),
      m_lastShown(m_start)
{
}

CProgressMeter::~CProgressMeter()
{
    if (m_shown)
        std::fputs("\r\033[K", stderr);  // clear the progress line
}

void CProgressMeter::Interrupted()
{
    if (m_shown)
        std::fputs("\n", stderr);
    // The cursor now stands on a fresh line; with the flag reset, the destructor leaves that line
    // alone.
    m_shown = false;
}

void CProgressMeter::Update(std::int64_t done)
{
    if (!m_enabled)
        return;
    const auto now = Clock::now();
    // The last count is always shown once the line is there, so that it ends at 100 %; the
    // others at most every refresh interval.
    const bool last = done == m_total && m_shown;
    if (now - m_start < kQuietTime || (now - m_lastShown < kRefreshInterval && !last))
        return;
    m_lastShown = now;
    m_shown = true;
    const double percent = 100.0 * static_cast<double>(done) / static_cast<double>(m_total);
    std::fprintf(stderr, "\rtavon-batch: %s %lld of %lld (%.0f%%)", m_unit,
                 static_cast<long long>(done), static_cast<long long>(m_total), percent);
    std::fflush(stderr);
}
