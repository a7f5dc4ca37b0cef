// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Catches SIGINT, SIGTERM and SIGHUP while it lives, so that a long run can stop between two
// chunks of work, give up its outputs and end the progress line. The process then ends by the
// same signal (ReRaise), so that the shell sees the conventional status (130 for Ctrl+C).
class CInterruptSignals
{
public:
    CInterruptSignals();
    ~CInterruptSignals();
    CInterruptSignals(const CInterruptSignals&) = delete;
    CInterruptSignals& operator=(const CInterruptSignals&) = delete;

    // The signal that arrived, or 0.
    static int Received();
    // Restores the default action and raises the received signal again; does not return.
    [[noreturn]] static void ReRaise();
};
