// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdleLoop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QThread>

#include <algorithm>

// Runs the hook from the event dispatcher's aboutToBlock signal, when the loop is about to wait.
// An application-wide event filter watches for activity, which sets m_bIdle and restarts the
// count. The hook's answer then decides whether the dispatcher is woken for another pass or
// m_bIdle is cleared. WakeAfter sets the flag again later through a single-shot timer.
CIdleLoop::CIdleLoop(std::function<bool(long)> hook, QObject* parent)
    : QObject(parent),
      m_hook(std::move(hook))
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CIdleLoop::OnAboutToBlock);
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeUp, &QTimer::timeout, this, [this] {
        m_bIdle = true;  // the count goes on: a timer is no activity
        QAbstractEventDispatcher::instance()->wakeUp();
    });
}

void CIdleLoop::WakeAfter(std::chrono::microseconds delay)
{
    // Rounding up keeps the call from coming early: 1200 microseconds become 2 ms. A negative
    // delay becomes 0, and a new call replaces a pending one.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay);
    m_wakeUp.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, milliseconds.count())));
}

CIdleLoop::~CIdleLoop()
{
    qApp->removeEventFilter(this);
}

bool CIdleLoop::CanRunNow() const
{
    // A modal dialog or message box runs a nested event loop; a menu is a popup.
    return !m_bInHook && QThread::currentThread()->loopLevel() <= 1 &&
           QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
}

void CIdleLoop::OnAboutToBlock()
{
    // m_bIdle stays set when the hook can't run now, so the call is made up once the dialog or
    // menu has closed.
    if (!m_bIdle || !CanRunNow())
        return;
    // Blocks re-entry if the hook itself processes events.
    m_bInHook = true;
    ++m_lCalls;
    const bool more = m_hook(m_lCount++);
    m_bInHook = false;
    if (more)
        QAbstractEventDispatcher::instance()->wakeUp();  // come back without waiting
    else
        m_bIdle = false;
}

bool CIdleLoop::IsActivity(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF pointer = static_cast<const QMouseEvent*>(event)->globalPosition();
        // One move can pass the application filter more than once, for the window and then its
        // widgets; only a changed position counts.
        if (pointer == m_lastPointer)
            return false;
        m_lastPointer = pointer;
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool CIdleLoop::eventFilter(QObject* watched, QEvent* event)
{
    // Events handled inside the hook don't restart the count.
    if (!m_bInHook && IsActivity(event)) {
        m_bIdle = true;
        m_lCount = 0;
    }
    return QObject::eventFilter(watched, event);
}
