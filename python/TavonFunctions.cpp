// SPDX-License-Identifier: GPL-3.0-or-later
// import tavon's functions: the levels, the states, the theory and a sweep of an experiment.
#include "CsvTable.h"
#include "ModuleSupport.h"

#include "cli/BatchSetUp.h"
#include "cli/BatchSweep.h"
#include "cli/LevelsCsv.h"
#include "cli/ObservablesCsv.h"
#include "io/KeyValueText.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"

#include <pybind11/stl.h>

#include <limits>
#include <new>
#include <sstream>

namespace py = pybind11;

// Registers the module's free functions, each a lambda that takes an experiment and returns Python
// data. The levels and states are computed in a session, written as CSV text and parsed back into
// an array, while the sweep fills its array straight from the rows' observables. The sweep first
// turns its Python arguments into option text, so that tavon-batch's reader checks them, and then
// runs with the GIL released.
void DefineTavonFunctions(py::module_& m)
{
    m.def(
        "schema",
        [] { return py::module_::import("json").attr("loads")(ExperimentSchemaJson(ProgramSchemes())); },
        "What an experiment's keywords take, as tavon-batch --schema writes it: a dict with its "
        "fields (key, type, range, default, help; a keyword is the key with underscores), the "
        "presets and the schemes.");
    m.def(
        "levels",
        [](const CPythonExperiment& experiment, int n) {
            // Only levels are asked for, with 0 states; an n below 1 raises ValueError in
            // LevelsSession before any session is made.
            const auto session = LevelsSession(experiment, n, 0);
            return TableOfCsv(
                Table([&](std::ostream& out) { WriteLevelsCsv(out, session->Levels(), n); }));
        },
        py::arg("experiment"), py::arg("n"),
        "The lowest n levels of the grid's Hamiltonian, as tavon-batch --levels: a structured "
        "array (n, energy), energies in energy units.");
    m.def(
        "states",
        [](const CPythonExperiment& experiment, int n) {
            // Here n is passed as the number of states, with 0 levels asked for by name. The
            // session must stay alive while the writer reads both its simulation and its levels.
            const auto session = LevelsSession(experiment, 0, n);
            return TableOfCsv(Table([&](std::ostream& out) {
                WriteStatesCsv(out, session->Simulation(), session->Levels(), n);
            }));
        },
        py::arg("experiment"), py::arg("n"),
        "The lowest n stationary states, as tavon-batch --states: a structured array (i, x, "
        "psi_0, ..., psi_n-1), each state with sum psi^2 = 1.");
    m.def(
        "theory",
        [](const CPythonExperiment& experiment) {
            // The theory is taken from the session just as set up; no step is run and no start
            // from the levels is made.
            CSession session;
            session.SetUp(experiment.Value());
            BatchOptions options = experiment.Options();
            options.theory = true;
            const TheoryColumns theory = TheoryFor(session.Simulation(), options);
            py::dict values;
            // Both keys are present in the dict in either case, so callers can test for NaN
            // instead of a missing key.
            const double none = std::numeric_limits<double>::quiet_NaN();
            values["T_grid"] = theory.values ? theory.values->grid : none;
            values["T_continuum"] = theory.values ? theory.values->continuum : none;
            return values;
        },
        py::arg("experiment"),
        "The theory's transmission of the packet, as tavon-batch --theory: T_grid (the "
        "grid's own H) and T_continuum; NaN for a potential that is no scatterer.");
    m.def(
        "sweep",
        [](const CPythonExperiment& experiment, const std::string& name, py::object values,
           py::object range, py::object jobs, bool theory) {
            // The two tests agree when both arguments are given or both are left out, so this
            // refuses either case.
            if (values.is_none() == range.is_none())
                throw py::value_error(
                    "give the values (a list or a numpy array) or range=(from, to, step), "
                    "one of them");
            std::string given;
            if (!range.is_none()) {
                if (py::isinstance<py::str>(range)) {
                    given = range.cast<std::string>();  // "FROM:TO:STEP"
                } else {
                    const auto ends = range.cast<std::vector<py::object>>();
                    if (ends.size() != 3)
                        throw py::value_error("range must be (from, to, step) or 'FROM:TO:STEP'");
                    // OptionText keeps each number in the form Python's repr gives: (0, 1, 0.25)
                    // becomes "0:1:0.25".
                    given = OptionText("range", ends[0]) + ":" + OptionText("range", ends[1]) +
                            ":" + OptionText("range", ends[2]);
                }
            } else if (py::isinstance<py::str>(values)) {
                given = values.cast<std::string>();  // as tavon-batch's --sweep takes it
            } else {
                // Each value as given, in its order: a list, a tuple or a numpy array.
                for (const py::handle value : py::iter(values))
                    given += (given.empty() ? "" : ",") + OptionText("values", value);
                // Must come before the test for a comma, which an empty text would also pass,
                // turning it into "::1".
                if (given.empty())
                    throw py::value_error("values must hold at least one value");
                // A lone value has no comma to mark it as a list: 2.5 becomes "2.5:2.5:1", with
                // from and to the same.
                if (given.find(',') == std::string::npos)
                    given += ":" + given + ":1";  // one value: a range of one
            }
            // The sweep is one option whose value holds both name and values, such as
            // "width=1,2.5".
            std::vector<OptionValue> more = {{"sweep", name + "=" + given}};
            if (!jobs.is_none())
                more.emplace_back("jobs", OptionText("jobs", jobs));
            // A switch, so it has no value and adds only its name to the command line.
            if (theory)
                more.emplace_back("theory", std::nullopt);
            // Reads the experiment's options and these together; a bad name, value or job count
            // throws std::invalid_argument, which pybind11 raises as ValueError.
            const BatchOptions options = experiment.With(more);
            CBatchSweep sweep(options, experiment.Samples(), ProgramSchemes());
            // The GIL is released while the rows are computed, so nothing in this lambda may touch
            // a Python object. The stop function takes the GIL back by itself when it asks for
            // signals, and it has to be set before Rows starts.
            const auto rows = Interruptible([&](const std::function<bool()>& stop) {
                sweep.SetStop(stop);
                return sweep.Rows();
            });
            // Reached only when no stop was requested, since Interruptible raises
            // KeyboardInterrupt first; pybind11 turns this exception into MemoryError.
            if (!rows)
                throw std::bad_alloc();
            // The swept value's column as the table names it, then the sweep's columns of
            // each value's run (its own theory).
            const std::string& swept = options.sweep->name;
            std::vector<Observables> observed;
            // Filled in step with the observables, one value per row, because TableOfColumns pairs
            // them by index.
            std::vector<double> sweptValues;  // as the table's text reads back
            for (const CBatchSweep::Row& row : *rows) {
                observed.push_back(row.observables);
                sweptValues.push_back(*RealOfText(row.value));
            }
            // One theory for each row, in the same order, as each run of the sweep has its own;
            // for a sweep of a single value the one entry serves the one row.
            std::vector<TheoryColumns> theories;
            for (const CBatchSweep::Row& row : *rows)
                theories.push_back(row.theory);
            // The theory switch alone decides which columns there are; the values come from each
            // row's own theory.
            return TableOfColumns(SweepColumns(TheoryColumns{options.theory, {}}), observed,
                                  theories,
                                  ValueColumn{swept == "energy" ? "sweep_energy" : swept,
                                              sweptValues});
        },
        py::arg("experiment"), py::arg("name"), py::arg("values") = py::none(), py::kw_only(),
        py::arg("range") = py::none(), py::arg("jobs") = py::none(), py::arg("theory") = false,
        R"(Runs the experiment once per value of name (strength, energy, width, start or
points), as tavon-batch --sweep: values is a list (or a numpy array) of the
values, each run as given (--sweep name=V1,V2,...), or range=(from, to, step)
the decimal range from, from + step, ... up to to (--sweep name=FROM:TO:STEP);
each value runs the experiment's steps or time, in `jobs` threads (default:
the processors). A structured array of the table's rows.)");
}
