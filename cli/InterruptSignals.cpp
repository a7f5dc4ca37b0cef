// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterruptSignals.h"

#include "io/OutputFile.h"

#include <csignal>
#include <cstdlib>
#include <iterator>

#include <signal.h>
#include <unistd.h>

namespace {

// A closed pipe on standard output (| head) ends a run like an interruption: the writes fail
// with EPIPE, the run stops at the next chunk, removes its temporary files and ends by SIGPIPE.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

volatile std::sig_atomic_t g_received = 0;

// The files a signal removes in the mode that ends at once: filled before the mode is set.
volatile std::sig_atomic_t g_endAtOnce = 0;
char g_temporaries[CInterruptSignals::kMostFiles][CInterruptSignals::kLongestPath];
int g_temporaryCount = 0;

// Only what is safe in a handler: unlink, signal, raise, sigprocmask. Inside the handler the
// signal is blocked; unblocked, the raised one ends the process by its default action.
[[noreturn]] void RemoveAndEnd(int signal)
{
    for (int k = 0; k < g_temporaryCount; ++k)
        ::unlink(g_temporaries[k]);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    std::_Exit(128 + signal);
}

extern "C" void Remember(int signal)
{
    g_received = signal;
    if (g_endAtOnce != 0)
        RemoveAndEnd(signal);
}

}  // namespace

CInterruptSignals::CInterruptSignals()
{
    for (const int signal : kSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;  // ignored by whoever started us, as a background job is: keep it so
        struct sigaction action {};
        action.sa_handler = Remember;
        sigemptyset(&action.sa_mask);
        // Without SA_RESTART: a wait in the system (a pipe's open or write, whose reader
        // does not come) ends with EINTR, so that the signal is heeded there too.
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
    COutputFile::SetInterruptionCheck([] { return g_received != 0; });
}

CInterruptSignals::~CInterruptSignals()
{
    // The handlers stay until the process ends: the run is over, and a signal between here
    // and the exit would otherwise end it by its default action, the status saying "killed"
    // though every output is in place. Remembered, it changes nothing.
    EndAtNextCheck();
}

int CInterruptSignals::Received()
{
    return g_received;
}

void CInterruptSignals::ReRaise()
{
    const int signal = g_received;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // should the signal be blocked
}

void CInterruptSignals::EndAtOnce(const std::vector<std::string>& temporaries)
{
    g_endAtOnce = 0;
    g_temporaryCount = 0;
    for (const std::string& path : temporaries) {
        if (path.empty() || path.size() >= kLongestPath || g_temporaryCount == kMostFiles)
            continue;
        path.copy(g_temporaries[g_temporaryCount], path.size());
        g_temporaries[g_temporaryCount][path.size()] = '\0';
        ++g_temporaryCount;
    }
    g_endAtOnce = 1;
    if (g_received != 0)
        RemoveAndEnd(g_received);
}

void CInterruptSignals::EndAtNextCheck()
{
    g_endAtOnce = 0;
}
