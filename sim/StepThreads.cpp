// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepThreads.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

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

// Spins while the value is the one seen, for kSpinning at most, yielding the processor now and
// then (a thread that another pre-empted runs meanwhile); whether it changed.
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
        std::this_thread::yield();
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

// The processors of the process's affinity mask.
int AffinityProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The processors a control group's quota allows, rounded up; 0 for none (or none found): the
// unified hierarchy's cpu.max ("max 100000" or "150000 100000"), else the first one's.
int QuotaProcessors()
{
    const auto ratio = [](double quota, double period) {
        return quota > 0.0 && period > 0.0 ? static_cast<int>(std::ceil(quota / period)) : 0;
    };
    if (std::ifstream max("/sys/fs/cgroup/cpu.max"); max) {
        std::string quota;
        double period = 0.0;
        if (max >> quota >> period && quota != "max")
            return ratio(std::atof(quota.c_str()), period);
        return 0;
    }
    std::ifstream quota("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    std::ifstream period("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    double q = 0.0;
    double p = 0.0;
    if (quota >> q && period >> p)
        return ratio(q, p);
    return 0;
}

}  // namespace

int CStepThreads::Processors()
{
    static const int processors = [] {
        const int affinity = AffinityProcessors();
        const int quota = QuotaProcessors();
        return quota > 0 ? std::min(affinity, quota) : affinity;
    }();
    return processors;
}

CStepThreads::CStepThreads(int count) : m_count(count < 1 ? 1 : count)
{
}

CStepThreads::~CStepThreads()
{
    m_stopping.store(true, std::memory_order_release);
    for (const auto& worker : m_workers) {
        worker->jobs.fetch_add(1, std::memory_order_release);
        worker->jobs.notify_one();
    }
    for (const auto& worker : m_workers)
        worker->thread.join();
}

void CStepThreads::Run(const std::function<void(int thread)>& job, int threads)
{
    m_jobThreads = std::clamp(threads, 1, m_count);
    if (m_jobThreads == 1) {
        job(0);
        return;
    }
    while (static_cast<int>(m_workers.size()) < m_jobThreads - 1) {
        auto worker = std::make_unique<Worker>();
        Worker& made = *worker;
        const int index = static_cast<int>(m_workers.size()) + 1;
        m_workers.push_back(std::move(worker));
        made.thread = std::thread([this, &made, index] { Work(made, index); });
    }
    m_job = &job;
    m_running.store(m_jobThreads - 1, std::memory_order_release);
    for (int index = 1; index < m_jobThreads; ++index) {  // the others sleep on
        Worker& worker = *m_workers[static_cast<std::size_t>(index) - 1];
        worker.jobs.fetch_add(1, std::memory_order_release);
        worker.jobs.notify_one();
    }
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

void CStepThreads::Work(Worker& worker, int index)
{
    std::uint64_t seen = 0;
    for (;;) {
        WaitWhile(worker.jobs, seen);
        seen = worker.jobs.load(std::memory_order_acquire);
        if (m_stopping.load(std::memory_order_acquire))
            return;
        (*m_job)(index);
        m_running.fetch_sub(1, std::memory_order_acq_rel);
        m_running.notify_all();
    }
}
