// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PythonExperiment.h"
#include "PythonInterrupt.h"

#include "session/Session.h"

#include <pybind11/pybind11.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// What the module's parts share: keywords and options, a value as an option's text, runs
// that Ctrl+C stops, sessions with their levels, tables written to text.

// An option's name as a Python keyword, and back: time_step for --time-step.
std::string Keyword(std::string option);
std::string OptionName(std::string keyword);
// A value as the command line would give it: numbers in the shortest form that reads back to
// the same double (Python's repr), paths as the system's bytes; TypeError for another.
std::string OptionText(const std::string& keyword, const pybind11::handle& value);
// A session of the experiment with its lowest levels (and states) found; ValueError with
// tavon-batch's message when the grid has too few or they cost too much.
std::unique_ptr<CSession> LevelsSession(const CPythonExperiment& experiment, int levels,
                                        int states);
// What write puts into a stream, as text.
std::string Table(const std::function<void(std::ostream&)>& write);

// Runs with the GIL released, stoppable by Ctrl+C; raises KeyboardInterrupt after a stop.
template <typename Work>
inline auto Interruptible(Work work)
{
    CPythonInterrupt interrupt;
    const auto stop = [&] { return interrupt.Requested(); };
    auto result = [&] {
        const pybind11::gil_scoped_release released;
        return work(stop);
    }();
    if (interrupt.Requested())
        throw pybind11::error_already_set();
    return result;
}

// The module's functions beside its classes: levels, states, theory and sweep.
void DefineTavonFunctions(pybind11::module_& m);
