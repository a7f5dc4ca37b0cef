// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <chrono>
#include <functional>

// Idle processing for the application's event loop. The hook is called each time the loop
// has handled what was waiting, with a count that restarts at 0 after every input event or
// other activity and grows by one with each further call. While the hook answers true it is
// called again at once, after the events that arrived meanwhile; after false the loop waits
// for the next activity. Nothing is called while a modal dialog, a message box or a menu is
// open.
class CIdleLoop : public QObject
{
    Q_OBJECT

public:
    explicit CIdleLoop(std::function<bool(long)> hook, QObject* parent = nullptr);
    ~CIdleLoop() override;

    // Whether an event counts as activity that restarts idle processing. Paint and timer
    // events do not, nor does a mouse move that leaves the pointer where it was.
    bool IsActivity(const QEvent* event);

    // After the hook has answered false: call it again once this time has passed, with the
    // count going on, as if it had answered true then. The loop waits meanwhile, without
    // spinning. Activity in between calls the hook as usual.
    void WakeAfter(std::chrono::microseconds delay);
    // How often the hook has been called: a loop that waits calls it a few times per frame.
    long Calls() const { return m_lCalls; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAboutToBlock();
    bool CanRunNow() const;

    std::function<bool(long)> m_hook;
    QTimer m_wakeUp;
    bool m_bIdle = true;
    bool m_bInHook = false;
    long m_lCount = 0;
    long m_lCalls = 0;
    QPointF m_lastPointer{-1e9, -1e9};
};
