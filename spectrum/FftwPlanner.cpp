// SPDX-License-Identifier: GPL-3.0-or-later
#include "FftwPlanner.h"

// Hands every caller the same mutex, constructed thread-safely on first use.
std::mutex& FftwPlannerLock()
{
    static std::mutex lock;
    return lock;
}
