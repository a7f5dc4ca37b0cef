// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Work that would stall the window (levels, states, the exact first step of a large grid) on a
// thread of its own: its result comes back on the window's thread, to the receiver's event
// loop, unless a newer start or a cancel has made it stale since. A stale job runs to its end
// (a LAPACK call cannot be stopped) and its result is dropped; the destructor waits for the
// jobs still under way.
class CBackgroundJob
{
public:
    explicit CBackgroundJob(QObject* receiver) : m_receiver(receiver) {}
    ~CBackgroundJob();
    CBackgroundJob(const CBackgroundJob&) = delete;
    CBackgroundJob& operator=(const CBackgroundJob&) = delete;

    // work runs on its own thread, owning everything it uses; done(result) then runs on the
    // receiver's thread if this is still the latest start.
    template <typename Result>
    void Start(std::function<Result()> work, std::function<void(Result)> done)
    {
        const std::uint64_t start = Begin();
        auto result = std::make_shared<Result>();
        Launch([work = std::move(work), result] { *result = work(); },
               [this, start, result, done = std::move(done)] {
                   if (start == m_latest)
                       done(std::move(*result));
               });
    }
    // Makes the job under way stale.
    void Cancel() { ++m_latest; }
    // Whether a start is waiting for its result.
    bool Pending() const { return m_pending == m_latest; }

private:
    std::uint64_t Begin();
    void Launch(std::function<void()> work, std::function<void()> deliver);
    // Joins the threads whose work has ended.
    void JoinEnded();

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<bool> ended;
    };
    QPointer<QObject> m_receiver;
    std::vector<Worker> m_workers;
    std::uint64_t m_latest = 0;   // starts and cancels so far
    std::uint64_t m_pending = 0;  // the start waiting for its result; 0: none
};
