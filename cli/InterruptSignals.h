// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Catches SIGINT, SIGTERM, SIGHUP and SIGPIPE from its making to the end of the process (a
// tavon-batch run that ends it), so that a long run can stop
// between two chunks of work, give up its outputs and end the progress line. The process then
// ends by the same signal (ReRaise), so that the shell sees the conventional status (130 for
// Ctrl+C). Work that has no chunks to stop between (levels, theory, pictures, plots) runs in
// the other mode: a signal removes the temporary files at once and ends the process.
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

    // From now on a signal removes these files and ends the process at once (a signal that
    // arrived before ends it now); at most kMostFiles paths of up to kLongestPath bytes.
    static void EndAtOnce(const std::vector<std::string>& temporaries);
    // From now on a signal is remembered for the next check (the default).
    static void EndAtNextCheck();

    static constexpr int kMostFiles = 16;
    static constexpr int kLongestPath = 4096;
};
