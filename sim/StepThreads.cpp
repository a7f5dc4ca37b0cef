// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepThreads.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// How long a wait spins before it sleeps: longer than the usual gap between two passes or two
// chunks of a run, short enough that a stopped run frees its cores at once.
constexpr std::chrono::microseconds kSpinning{200};

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins while the value is the one seen, for kSpinning at most; whether it changed.
template <typename T>
bool SpinWhile(const std::atomic<T>& value, T seen)
{
    const auto until = std::chrono::steady_clock::now() + kSpinning;
    for (;;) {
        for (int spins = 0; spins < 64; ++spins) {
            if (value.load(std::memory_order_acquire) != seen)
                return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
    }
}

// Waits until the value differs from the one seen: spinning first, then asleep.
template <typename T>
void WaitWhile(const std::atomic<T>& value, T seen)
{
    if (SpinWhile(value, seen))
        return;
    while (value.load(std::memory_order_acquire) == seen)
        value.wait(seen, std::memory_order_acquire);
}

}  // namespace

int CStepThreads::Processors()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

CStepThreads::CStepThreads(int count) : m_count(count < 1 ? 1 : count)
{
    for (int index = 1; index < m_count; ++index)
        m_workers.emplace_back([this, index] { Work(index); });
}

CStepThreads::~CStepThreads()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping.store(true, std::memory_order_relaxed);
        m_generation.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void CStepThreads::Run(const std::function<void(int thread)>& job, int threads)
{
    m_jobThreads = std::clamp(threads, 1, m_count);
    if (m_jobThreads == 1) {
        job(0);
        return;
    }
    m_running.store(m_count - 1, std::memory_order_relaxed);
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_job = &job;
        m_generation.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    job(0);
    for (int running = m_running.load(std::memory_order_acquire); running != 0;
         running = m_running.load(std::memory_order_acquire))
        WaitWhile(m_running, running);
}

void CStepThreads::Meet()
{
    if (m_jobThreads == 1)
        return;
    const int round = m_barrierRound.load(std::memory_order_acquire);
    if (m_arrived.fetch_add(1, std::memory_order_acq_rel) == m_jobThreads - 1) {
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
        if (!SpinWhile(m_generation, seen)) {
            std::unique_lock<std::mutex> guard(m_lock);
            m_wake.wait(guard,
                        [&] { return m_generation.load(std::memory_order_acquire) != seen; });
        }
        seen = m_generation.load(std::memory_order_acquire);
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        if (index < m_jobThreads)
            (*m_job)(index);
        m_running.fetch_sub(1, std::memory_order_acq_rel);
        m_running.notify_all();
    }
}
