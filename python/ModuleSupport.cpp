// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleSupport.h"

#include "cli/BatchLevels.h"

#include <algorithm>
#include <sstream>

namespace py = pybind11;

// An option's name as a Python keyword, and back: time_step for --time-step.
std::string Keyword(std::string option)
{
    std::replace(option.begin(), option.end(), '-', '_');
    return option;
}

std::string OptionName(std::string keyword)
{
    std::replace(keyword.begin(), keyword.end(), '_', '-');
    return keyword;
}

// A value as the command line would give it: numbers in the shortest form that reads back to
// the same double (Python's repr), paths as the system's bytes.
std::string OptionText(const std::string& keyword, const py::handle& value)
{
    if (py::isinstance<py::bool_>(value))
        throw py::type_error(keyword + " takes a number or a text, not True or False");
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    if (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value))
        return py::repr(value).cast<std::string>();
    // numpy's numbers (numpy.int64, numpy.float32): a whole number by its index, a real one
    // as the Python float it converts to, exactly.
    if (PyIndex_Check(value.ptr()))
        return py::repr(py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr())))
            .cast<std::string>();
    if (py::isinstance(value, py::module_::import("numbers").attr("Real")))
        return py::repr(py::float_(py::reinterpret_borrow<py::object>(value))).cast<std::string>();
    if (py::hasattr(value, "__fspath__"))
        return py::module_::import("os").attr("fsencode")(value).cast<std::string>();
    throw py::type_error(keyword + " takes a number or a text, not " +
                         py::repr(value.get_type()).cast<std::string>());
}

// A session of the experiment with its lowest levels (and states) found; ValueError with
// tavon-batch's message when the grid has too few or they cost too much.
std::unique_ptr<CSession> LevelsSession(const CPythonExperiment& experiment, int levels, int states)
{
    if (std::max(levels, states) < 1)
        throw py::value_error("n must be a whole number from 1");
    BatchOptions options = experiment.Options();
    options.levels = levels;
    options.states = states;
    auto session = std::make_unique<CSession>();
    session->SetUp(experiment.Value());
    std::string note;
    if (const auto problem = StartFromTheLevels(*session, options, note))
        throw py::value_error(problem->message);
    return session;
}

std::string Table(const std::function<void(std::ostream&)>& write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}
