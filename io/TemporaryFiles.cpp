// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFiles.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <signal.h>
#include <unistd.h>

namespace {

// A slot is filled, then marked in use; the handler reads only slots in use, and a slot is
// marked free before it is filled again.
struct Slot
{
    std::atomic<bool> used{false};
    char path[TemporaryFiles::kLongestPath];
};
Slot g_slots[TemporaryFiles::kMostFiles];
std::mutex g_entering;

extern "C" void RemoveAndEnd(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_acquire))
            ::unlink(slot.path);
    }
    std::signal(signal, SIG_DFL);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace

namespace TemporaryFiles {

void Enter(const std::string& path)
{
    if (path.empty() || path.size() >= kLongestPath)
        return;
    const std::lock_guard lock(g_entering);
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_relaxed))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return;
    }
}

void Leave(const std::string& path)
{
    const std::lock_guard lock(g_entering);
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_relaxed) && path == slot.path) {
            slot.used.store(false, std::memory_order_release);
            return;
        }
    }
}

void RemoveOnEndingSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;  // ignored by whoever started the program: kept so
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace TemporaryFiles
