// SPDX-License-Identifier: GPL-3.0-or-later
// The idle processing the simulation runs on: when the hook is called, with which count,
// and that input is never starved.

#include "framework/IdleLoop.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the custom events it receives.
class Receiver : public QObject
{
public:
    int received = 0;

protected:
    // User events are counted and end here. Every other type goes on to QObject, so the object's
    // normal event handling stays intact.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(event);
    }
};

// Runs an event loop until quit() or a safety timeout.
void RunLoop(QEventLoop& loop)
{
    // The loop is the timer's context object, so a test that finishes early destroys the loop and
    // the timer with it. Without that, the lambda could run in a later test with a dangling
    // reference.
    QTimer::singleShot(5000, &loop, [&loop] {
        ADD_FAILURE() << "the event loop did not finish";
        // ADD_FAILURE does not end the test, so quitting here lets exec() return and the caller's
        // own checks still run.
        loop.quit();
    });
    loop.exec();
}

TEST(IdleLoopTest, CountsUpUntilTheHookAnswersFalseAndRestartsAfterInput)
{
    QEventLoop loop;
    QWidget target;
    std::vector<long> counts;
    bool keyPressed = false;
    // The hook captures the locals by reference. It is declared after them and so destroyed before
    // them.
    CIdleLoop idle([&](long count) {
        counts.push_back(count);
        if (count == 3 && !keyPressed) {
            // Input arrives a little later, while the loop waits.
            QTimer::singleShot(20, &target, [&] {
                keyPressed = true;
                QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                QCoreApplication::sendEvent(&target, &key);
            });
        }
        // Count 1 after the key shows that counting has restarted. The 50 ms delay leaves time for
        // more calls before the loop ends.
        if (keyPressed && count == 1)
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
        return count < 3;
    });
    RunLoop(loop);
    // 0..3 (3 answers false), then waiting; the key restarts at 0, which answers true, and
    // 1 ... 3 follow.
    ASSERT_GE(counts.size(), 6u);
    // Only the first six counts are fixed, since later events may restart the count again. The
    // ASSERT above keeps begin() + 6 inside the vector.
    EXPECT_EQ(std::vector<long>(counts.begin(), counts.begin() + 6),
              (std::vector<long>{0, 1, 2, 3, 0, 1}));
}

TEST(IdleLoopTest, EventPostedDuringATickIsHandledBeforeTheNextTick)
{
    QEventLoop loop;
    Receiver receiver;
    int ticks = 0;
    // -1 tells "tick 6 never came" apart from "tick 6 came before the event", which would leave 0.
    int receivedAtTick = -1;
    CIdleLoop idle([&](long) {
        ++ticks;
        if (ticks == 5)
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        if (ticks == 6)
            receivedAtTick = receiver.received;
        if (ticks == 20)
            loop.quit();
        return true;  // a running simulation
    });
    RunLoop(loop);
    EXPECT_EQ(receivedAtTick, 1);
}

TEST(IdleLoopTest, NotCalledWhileAModalDialogOrAMenuIsOpen)
{
    QEventLoop loop;
    QWidget owner;
    bool dialogOpen = false;
    bool menuOpen = false;
    int callsWhileBlocked = 0;
    int ticks = 0;
    QMenu menu;
    menu.addAction("Item");

    CIdleLoop idle([&](long) {
        if (dialogOpen || menuOpen)
            ++callsWhileBlocked;
        ++ticks;
        if (ticks == 3) {
            // The dialog opens from a timer, so its nested exec() does not run inside the hook's
            // own call.
            QTimer::singleShot(0, &owner, [&] {
                QDialog dialog(&owner);
                QTimer::singleShot(100, &dialog, &QDialog::reject);
                dialogOpen = true;
                dialog.exec();
                dialogOpen = false;
            });
        }
        if (ticks == 10) {
            // popup() returns at once, unlike exec(), so the timer that closes the menu also
            // clears the flag.
            menuOpen = true;
            menu.popup(QPoint(10, 10));
            QTimer::singleShot(100, &menu, [&] {
                menu.close();
                menuOpen = false;
            });
        }
        if (ticks == 20)
            loop.quit();
        return true;
    });
    RunLoop(loop);
    EXPECT_EQ(callsWhileBlocked, 0);
    // Zero blocked calls would also result from a hook that stopped for good. Reaching 20 shows
    // that the ticks went on after both the dialog and the menu had closed.
    EXPECT_EQ(ticks, 20);
}

TEST(IdleLoopTest, PaintTimersAndStillPointerAreNoActivity)
{
    CIdleLoop idle([](long) { return false; });
    QPaintEvent paint(QRect(0, 0, 1, 1));
    QTimerEvent timer(1);
    EXPECT_FALSE(idle.IsActivity(&paint));
    EXPECT_FALSE(idle.IsActivity(&timer));

    const QPointF where(10, 10);
    QMouseEvent move(QEvent::MouseMove, where, where, where, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The same event is passed twice and the answers differ, so IsActivity remembers the last
    // position and the order of these two checks matters.
    EXPECT_TRUE(idle.IsActivity(&move));
    EXPECT_FALSE(idle.IsActivity(&move));  // the pointer has not moved since
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(idle.IsActivity(&key));
}

}  // namespace
