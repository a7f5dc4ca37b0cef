// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads of one run: the caller and count - 1 workers that wait for a job, run it with
// their index and wait again. Inside a job the threads meet at Meet(), a barrier. Every wait
// spins for a moment before it sleeps: the passes of a job are a few microseconds apart, and
// so are the jobs of a run (the step loop's chunks), which then cost no sleep and no wake-up;
// a thread beyond the cores, or one left without work while the window draws, sleeps.
class CStepThreads
{
public:
    explicit CStepThreads(int count);
    ~CStepThreads();
    CStepThreads(const CStepThreads&) = delete;
    CStepThreads& operator=(const CStepThreads&) = delete;

    int Count() const { return m_count; }
    // The threads this machine runs at once (at least 1): the default of a run's and a sweep's.
    static int Processors();
    // Runs job(0) on the caller and job(1 ... threads - 1) on the workers (threads at most
    // Count()); returns when all have returned. Every thread of a job must call Meet() equally
    // often.
    void Run(const std::function<void(int thread)>& job, int threads);
    // Waits until every thread of the job has come here.
    void Meet();

private:
    void Work(int index);

    int m_count;
    std::vector<std::thread> m_workers;
    std::mutex m_lock;  // for the workers' sleep between jobs
    std::condition_variable m_wake;
    const std::function<void(int)>* m_job = nullptr;
    int m_jobThreads = 1;
    std::atomic<std::uint64_t> m_generation{0};  // jobs started (or the end, when stopping)
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_running{0};  // workers still in the present job
    std::atomic<int> m_arrived{0};  // at the barrier
    std::atomic<int> m_barrierRound{0};
};
