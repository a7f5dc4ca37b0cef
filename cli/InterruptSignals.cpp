// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterruptSignals.h"

#include <csignal>
#include <cstdlib>
#include <iterator>

#include <signal.h>

namespace {

// A closed pipe on standard output (| head) ends a run like an interruption: the writes fail
// with EPIPE, the run stops at the next chunk, removes its temporary files and ends by SIGPIPE.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous[std::size(kSignals)];

extern "C" void Remember(int signal)
{
    g_received = signal;
}

}  // namespace

CInterruptSignals::CInterruptSignals()
{
    for (std::size_t k = 0; k < std::size(kSignals); ++k) {
        sigaction(kSignals[k], nullptr, &g_previous[k]);
        if (g_previous[k].sa_handler == SIG_IGN)
            continue;  // ignored by whoever started us, as a background job is: keep it so
        struct sigaction action {};
        action.sa_handler = Remember;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[k], &action, nullptr);
    }
}

CInterruptSignals::~CInterruptSignals()
{
    for (std::size_t k = 0; k < std::size(kSignals); ++k)
        sigaction(kSignals[k], &g_previous[k], nullptr);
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
