// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

// FFTW's planner serves one thread at a time (its plans' execution any number): every plan
// the program makes or destroys holds this one lock, whichever part makes it (the momentum
// panel on the window's thread, a set-up's split-operator in the window's worker, a sweep's on
// its threads).
std::mutex& FftwPlannerLock();
