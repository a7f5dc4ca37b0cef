// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepThreads.h"

namespace {

// Waits until the value differs from the one seen, spinning first (the other threads are
// usually a few microseconds away), then asleep, so that threads beyond the cores, or a core
// the window needs, cost no spinning.
template <typename T>
void WaitWhile(const std::atomic<T>& value, T seen)
{
    for (int spins = 0; spins < 2000; ++spins) {
        if (value.load(std::memory_order_acquire) != seen)
            return;
    }
    while (value.load(std::memory_order_acquire) == seen)
        value.wait(seen, std::memory_order_acquire);
}

}  // namespace

CStepThreads::CStepThreads(int count) : m_count(count < 1 ? 1 : count)
{
    for (int index = 1; index < m_count; ++index)
        m_workers.emplace_back([this, index] { Work(index); });
}

CStepThreads::~CStepThreads()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void CStepThreads::Run(const std::function<void(int thread)>& job)
{
    if (m_count == 1) {
        job(0);
        return;
    }
    m_running.store(m_count - 1, std::memory_order_relaxed);
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_job = &job;
        ++m_generation;
    }
    m_wake.notify_all();
    job(0);
    for (int running = m_running.load(std::memory_order_acquire); running != 0;
         running = m_running.load(std::memory_order_acquire))
        WaitWhile(m_running, running);
}

void CStepThreads::Meet()
{
    if (m_count == 1)
        return;
    const int round = m_barrierRound.load(std::memory_order_acquire);
    if (m_arrived.fetch_add(1, std::memory_order_acq_rel) == m_count - 1) {
        m_arrived.store(0, std::memory_order_relaxed);
        m_barrierRound.fetch_add(1, std::memory_order_acq_rel);
        m_barrierRound.notify_all();
        return;
    }
    WaitWhile(m_barrierRound, round);
}

void CStepThreads::Work(int index)
{
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_wake.wait(guard, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
            job = m_job;
        }
        (*job)(index);
        m_running.fetch_sub(1, std::memory_order_acq_rel);
        m_running.notify_all();
    }
}
