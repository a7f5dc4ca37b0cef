// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundJob.h"

#include <QMetaObject>

// Runs work on a thread per start and queues its result to the receiver's event loop, where arrive
// drops it unless its number is still the latest.
CBackgroundJob::CBackgroundJob(QObject* receiver) : m_receiver(receiver)
{
}

CBackgroundJob::~CBackgroundJob()
{
    // Dropped before the joins, so results already queued or still to come find no Starts and are
    // not delivered.
    m_starts.reset();
    for (Worker& worker : m_workers)
        worker.thread.join();
}

void CBackgroundJob::Launch(std::function<void()> work, std::function<void()> deliver)
{
    JoinEnded();
    const std::uint64_t start = ++m_starts->latest;
    m_starts->pending = start;
    auto ended = std::make_shared<bool>(false);
    const std::weak_ptr<Starts> starts = m_starts;
    // ended is set even for a stale result, so that JoinEnded can collect its thread.
    std::function<void()> arrive = [starts, start, ended, deliver = std::move(deliver)] {
        *ended = true;
        const std::shared_ptr<Starts> now = starts.lock();
        if (!now || now->latest != start)
            return;  // stale, or its job is gone
        now->pending = 0;
        deliver();
    };
    std::thread thread([work = std::move(work), arrive = std::move(arrive), receiver = m_receiver] {
        work();
        QMetaObject::invokeMethod(receiver, arrive, Qt::QueuedConnection);
    });
    m_workers.push_back({std::move(thread), std::move(ended)});
}

void CBackgroundJob::JoinEnded()
{
    for (auto worker = m_workers.begin(); worker != m_workers.end();) {
        // The work is over by now, so join hardly waits.
        if (*worker->ended) {
            worker->thread.join();
            worker = m_workers.erase(worker);
        } else {
            ++worker;
        }
    }
}
