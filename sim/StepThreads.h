// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads of one run: the caller and count - 1 workers that wait for a job, run it with
// their index and wait again. Inside a job the threads meet at Meet(), a barrier that spins
// for a moment and then yields, so that the few microseconds between two passes over the grid
// cost no sleep; between jobs the workers sleep.
class CStepThreads
{
public:
    explicit CStepThreads(int count);
    ~CStepThreads();
    CStepThreads(const CStepThreads&) = delete;
    CStepThreads& operator=(const CStepThreads&) = delete;

    int Count() const { return m_count; }
    // Runs job(0) on the caller and job(1 ... Count() - 1) on the workers; returns when all
    // have returned. Every thread of a job must call Meet() equally often.
    void Run(const std::function<void(int thread)>& job);
    // Waits until every thread of the job has come here.
    void Meet();

private:
    void Work(int index);

    int m_count;
    std::vector<std::thread> m_workers;
    std::mutex m_lock;
    std::condition_variable m_wake;
    const std::function<void(int)>* m_job = nullptr;
    std::uint64_t m_generation = 0;  // jobs started, under the lock
    bool m_stopping = false;
    std::atomic<int> m_running{0};  // workers still in the present job
    std::atomic<int> m_arrived{0};  // at the barrier
    std::atomic<int> m_barrierRound{0};
};
