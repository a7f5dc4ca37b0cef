// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <thread>

// Ctrl+C in a notebook or a terminal during a run that has released the GIL: the thread that
// made it asks Python, between chunks, whether a signal came (only that thread's asking
// counts); every thread then sees the stop. Python's KeyboardInterrupt stays set, to be raised
// when the run returns.
class CPythonInterrupt
{
public:
    CPythonInterrupt() : m_owner(std::this_thread::get_id()) {}

    // Whether the run should stop; takes the GIL on the owner's thread to ask.
    bool Requested();

private:
    std::thread::id m_owner;
    std::atomic<bool> m_requested{false};
};
