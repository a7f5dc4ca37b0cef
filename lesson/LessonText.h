// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Lesson.h"

#include "sim/InputLimits.h"
#include "sim/SchemeTable.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A lesson as text (UTF-8): "key value" lines under the line "tavon-lesson 2", then the
// experiment as ExperimentText writes it, from its own heading "tavon-experiment 1" to the
// end. Lines starting with '#' and empty lines are skipped.
//
//   tavon-lesson 2
//   title Tunelowanie przez barierę
//   title.en Tunnelling through a barrier
//   notes Paczka o energii 1 trafia na barierę 1.2.
//   notes.en A packet of energy 1 meets a barrier of 1.2.
//   view teaching
//   parts energy-levels
//   speed 1
//   controls on
//   tavon-experiment 1
//   potential barrier
//   ...
//   end tavon-lesson
//
// title and notes without a language are Polish, the program's own; "title.en" is English.
// Each "notes" line is one line of the notes. parts names tavon-batch's options of the
// teaching parts, or none. speed is a multiple of the normal speed, or off with every (steps
// between two pictures) and pace (frames a second, 0 for no limit). From version 2 on the
// last line is "end tavon-lesson", so that a file cut short is refused; version 1 has none and
// is read as before.
inline constexpr int kLessonTextVersion = 2;

// What a lesson may hold, so that a hostile file is refused before it costs anything.
inline constexpr std::size_t kLessonFileLimit = 8 << 20;  // bytes: 100000 samples fit well
inline constexpr std::size_t kLessonTextLimit = 300;      // bytes of a title or a line of notes
inline constexpr int kLessonNotesLinesLimit = 40;         // lines of notes in one language
inline constexpr int kLessonLanguagesLimit = 16;          // languages of the titles
// Multiples of the normal speed; at the slowest a run still moves (a speed of 1e-300 never
// gives the window a step to make).
inline constexpr RealLimits kLessonSpeedLimits{0.001, 100.0};

std::string LessonText(const Lesson& lesson);

// What ReadLesson made of a text: the lesson, or the line (from 1) and what is wrong there.
struct LessonReading
{
    std::optional<Lesson> lesson;
    int line = 0;
    std::string problem;
    bool unreadable = false;  // the file could not be opened or read: the system's failure
};

// Reads the text LessonText writes. The lesson's keys may come in any order before the
// experiment; an unknown or repeated key, a value out of its range, text that is not UTF-8 or
// holds control characters, a version newer than this program's or a text over the limits is
// a problem, and so is anything the experiment's reader refuses (named by its line in the
// whole text).
LessonReading ReadLesson(std::string_view text, std::span<const Scheme> schemes);
