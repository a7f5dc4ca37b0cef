// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundJob.h"

#include <QMetaObject>

#include <atomic>

CBackgroundJob::~CBackgroundJob()
{
    for (Worker& worker : m_workers)
        worker.thread.join();
}

std::uint64_t CBackgroundJob::Begin()
{
    JoinEnded();
    m_pending = ++m_latest;
    return m_pending;
}

void CBackgroundJob::Launch(std::function<void()> work, std::function<void()> deliver)
{
    auto ended = std::make_shared<bool>(false);
    QPointer<QObject> receiver = m_receiver;
    const std::uint64_t start = m_pending;
    std::function<void()> arrive = [this, start, ended, deliver = std::move(deliver)] {
        if (m_pending == start)
            m_pending = 0;
        deliver();
    };
    // The flag is set on the receiver's thread, where it is read, when the result arrives.
    std::thread thread([work = std::move(work), arrive = std::move(arrive), receiver, ended] {
        work();
        QMetaObject::invokeMethod(
            receiver.data(),
            [arrive, ended] {
                *ended = true;
                arrive();
            },
            Qt::QueuedConnection);
    });
    m_workers.push_back({std::move(thread), std::move(ended)});
}

void CBackgroundJob::JoinEnded()
{
    for (auto worker = m_workers.begin(); worker != m_workers.end();) {
        if (*worker->ended) {
            worker->thread.join();
            worker = m_workers.erase(worker);
        } else {
            ++worker;
        }
    }
}
