// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The temporary files the one writer of files has open, kept where a signal handler can reach
// them: a program that is ended by a signal (the window closed by SIGTERM while it records a
// video) removes them first, so that nothing is left beside the targets. Every COutputFile
// enters its temporary file here while it exists.
namespace TemporaryFiles {

inline constexpr int kMostFiles = 32;
inline constexpr int kLongestPath = 4096;

// Entered and left from the program's own threads; a path longer than the limit, or one past
// the most files, is not kept (the writer still works, a signal then leaves it behind).
void Enter(const std::string& path);
void Leave(const std::string& path);

// From now on SIGINT, SIGTERM and SIGHUP remove every temporary file entered and end the
// program by the signal, as its default action would (only where the signal is not ignored).
// For a program without handlers of its own for them (the window; tavon-batch has its own).
void RemoveOnEndingSignals();

}  // namespace TemporaryFiles
