// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The threads of one run: the caller and up to count - 1 workers, each made when a job first
// needs it, that wait for a job, run it with their index and wait again. Only the threads a job
// uses are woken for it. Inside a job the threads meet at Meet(), a barrier. Every wait spins
// for a moment before it sleeps, yielding its processor while it spins: the passes of a job
// are a few microseconds apart, and so are the jobs of a run (the step loop's chunks), which
// then cost no sleep and no wake-up; a thread that another one has pre-empted gets the
// processor back, and one left without work sleeps.
class CStepThreads
{
public:
    explicit CStepThreads(int count);
    ~CStepThreads();
    CStepThreads(const CStepThreads&) = delete;
    CStepThreads& operator=(const CStepThreads&) = delete;

    int Count() const { return m_count; }
    // The processors this process may run on at once (at least 1), as nproc counts them: its
    // affinity (taskset, a Slurm task's cores) and its control group's processor quota (a
    // container's --cpus): the default of a run's and a sweep's threads.
    static int Processors();
    // Runs job(0) on the caller and job(1 ... threads - 1) on workers (threads at most
    // Count()); returns when all have returned. Every thread of a job must call Meet() equally
    // often.
    void Run(const std::function<void(int thread)>& job, int threads);
    // Waits until every thread of the job has come here.
    void Meet();

private:
    struct Worker
    {
        std::atomic<std::uint64_t> jobs{0};  // jobs given to it (or the end, when stopping)
        std::thread thread;
    };
    void Work(Worker& worker, int index);

    int m_count;
    std::vector<std::unique_ptr<Worker>> m_workers;  // made as jobs first need them
    const std::function<void(int)>* m_job = nullptr;
    int m_jobThreads = 1;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_running{0};  // workers still in the present job
    std::atomic<int> m_arrived{0};  // at the barrier
    std::atomic<int> m_barrierRound{0};
};
