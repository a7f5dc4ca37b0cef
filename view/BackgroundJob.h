// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Work that would stall the window (levels, states, the exact first step of a large grid) on a
// thread of its own: its result comes back on the window's thread, to the receiver's event
// loop, unless a newer start or a cancel has made it stale since. A stale job runs to its end
// (a LAPACK call cannot be stopped) and its result is dropped; the destructor waits for the
// jobs still under way, whose results then go nowhere.
class CBackgroundJob
{
public:
    // The receiver outlives the job (the view holds its jobs as members).
    explicit CBackgroundJob(QObject* receiver);
    ~CBackgroundJob();
    CBackgroundJob(const CBackgroundJob&) = delete;
    CBackgroundJob& operator=(const CBackgroundJob&) = delete;

    // work runs on its own thread and must own everything it uses, and not throw; done(result)
    // then runs on the receiver's thread if this is still the latest start.
    template <typename Result>
    void Start(std::function<Result()> work, std::function<void(Result)> done)
    {
        auto result = std::make_shared<Result>();
        Launch([work = std::move(work), result] { *result = work(); },
               [result, done = std::move(done)] { done(std::move(*result)); });
    }
    // Makes the job under way stale.
    void Cancel() { ++m_starts->latest; }
    // Whether a start is waiting for its result.
    bool Pending() const { return m_starts->pending == m_starts->latest; }

private:
    // Read and written on the receiver's thread only; gone with the job, so that a result that
    // arrives later finds nothing to report to.
    struct Starts
    {
        std::uint64_t latest = 0;   // starts and cancels so far
        std::uint64_t pending = 0;  // the start waiting for its result; 0: none
    };
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<bool> ended;  // set on the receiver's thread as the result arrives
    };
    void Launch(std::function<void()> work, std::function<void()> deliver);
    // Joins the threads whose work has ended.
    void JoinEnded();

    QObject* m_receiver;
    std::shared_ptr<Starts> m_starts = std::make_shared<Starts>();
    std::vector<Worker> m_workers;
};
