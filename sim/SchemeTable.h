// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Propagator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One time-stepping scheme the program offers, like a row of the presets' table: its name (as
// tavon-batch's --method and an experiment's text spell it), how to make it, and its clock.
struct Scheme
{
    std::string_view name;
    std::unique_ptr<CPropagator> (*make)();
    // The fewest steps whose state lies at or beyond the time with this time step; none where
    // no count of steps a run can make reaches it.
    std::optional<std::int64_t> (*stepsToReach)(double timeStep, double time);
    // What it is, in a line of tavon-batch's --help.
    std::string_view help;
    // Its name in the window (the method's dialog, the status line, the teaching caption),
    // Polish, translated by TranslateText("Schemes", label).
    const char* label = "";
    // The number the window's settings remember it by: its own, which a row added anywhere
    // does not move, so that a settings file means what it meant.
    int settingsNumber = 0;
    // Whether its time step is bounded for stability (the leapfrog's): such a scheme keeps the
    // step table's for the presets, and the others take a chosen one.
    bool hasStabilityBound = false;
};

// The tables themselves are made where their schemes are built: the program's is
// ProgramSchemes() (schemes/ProgramSchemes.h), whose first row, the leapfrog, is the default.

// The scheme so named in the table, if any.
const Scheme* SchemeNamed(std::string_view name, std::span<const Scheme> table);
// The scheme the window's settings remember by that number, if any.
const Scheme* SchemeOfSettingsNumber(int number, std::span<const Scheme> table);
// The names of the table for messages: "leapfrog", "a or b", "a, b or c".
std::string SchemeNames(std::span<const Scheme> table);
