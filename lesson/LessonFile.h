// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LessonText.h"

#include <string>

// Which files a reader takes: any that can be read (tavon-batch: a pipe, a process
// substitution), or only regular files, opened without waiting (the window, whose thread a
// named pipe without a writer would hold for good).
enum class LessonFileKinds { Any, RegularOnly };

// Reads a lesson file (the path as bytes, "-" for standard input) of at most kLessonFileLimit
// bytes. A file that cannot be read is a problem at line 0 with the system's reason.
LessonReading ReadLessonFile(const std::string& path, std::span<const Scheme> schemes,
                             LessonFileKinds kinds = LessonFileKinds::Any);

// What is wrong, for a message after the file's name: "line 3: speed must be ..." or, for the
// file as a whole, the problem alone.
std::string LessonProblemText(const LessonReading& reading);
