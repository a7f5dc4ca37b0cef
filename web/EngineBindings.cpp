// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's calls for JavaScript (Embind): the schema, the check of an experiment's text,
// and sessions. tavon.mjs shapes them into the API a page or a script uses.
#include "WebSession.h"

#include "cli/ObservableColumns.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"
#include "sim/Observables.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <limits>
#include <memory>

namespace {

using emscripten::val;

std::string Schema()
{
    return ExperimentSchemaJson(ProgramSchemes());
}

std::string Problem(const std::string& text)
{
    return ExperimentProblemOfText(text, ProgramSchemes());
}

// A session of a text that reads; JavaScript checks it with Problem first.
std::unique_ptr<CWebSession> MakeSession(const std::string& text)
{
    return std::make_unique<CWebSession>(text, ProgramSchemes());
}

// Counts travel as JavaScript numbers, whole up to 2^53.
double SessionRunSlice(CWebSession& session, double most)
{
    return static_cast<double>(session.RunSlice(static_cast<std::int64_t>(most)));
}

double SessionRunSteps(CWebSession& session, double steps)
{
    return static_cast<double>(session.RunSteps(static_cast<std::int64_t>(steps)));
}

std::string SessionProblem(const CWebSession& session)
{
    return session.Problem();
}

// A lesson's experiment (its text) and its titles and notes in both languages, or its problem.
val Lesson(const std::string& text)
{
    const WebLesson lesson = LessonOfText(text, ProgramSchemes());
    val out = val::object();
    out.set("problem", lesson.problem);
    out.set("experimentText", lesson.experimentText);
    val titles = val::object();
    titles.set("en", lesson.titleEnglish);
    titles.set("pl", lesson.titlePolish);
    out.set("titles", titles);
    val notes = val::object();
    notes.set("en", lesson.notesEnglish);
    notes.set("pl", lesson.notesPolish);
    out.set("notes", notes);
    return out;
}

// T_grid and T_continuum of the packet, as tavon-batch --theory names them; null where the
// potential is no scatterer.
val Theory(const CWebSession& session)
{
    const auto theory = session.Theory();
    if (!theory)
        return val::null();
    val out = val::object();
    out.set("T_grid", theory->grid);
    out.set("T_continuum", theory->continuum);
    return out;
}

// quantity "position" or "energy", with tavon-batch --measure's seed.
val Measure(CWebSession& session, const std::string& quantity, double seed)
{
    const auto draw = static_cast<std::uint64_t>(seed);
    const CWebSession::Measured measured =
        quantity == "position" ? session.MeasurePosition(draw) : session.MeasureEnergy(draw);
    val out = val::object();
    out.set("quantity", quantity);
    out.set("value", measured.value);
    out.set("index", measured.index);
    out.set("problem", measured.problem);
    return out;
}

val Psi(const CWebSession& session)
{
    const std::vector<double> psi = session.Psi();
    val array = val::global("Float64Array").new_(psi.size());
    array.call<void>("set", val(emscripten::typed_memory_view(psi.size(), psi.data())));
    return array;
}

// The series' columns of the present state, by name (NaN for an empty cell).
val ObservablesOf(const CWebSession& session)
{
    const Observables o = ComputeObservables(session.Simulation());
    val values = val::object();
    static const TheoryColumns none;
    for (const ObservableColumn& column : SeriesColumns()) {
        const double value =
            column.count ? static_cast<double>(column.count(o))
                         : column.real(o, none).value_or(std::numeric_limits<double>::quiet_NaN());
        values.set(column.name, value);
    }
    return values;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavon)
{
    emscripten::function("schema", &Schema);
    emscripten::function("problem", &Problem);
    emscripten::function("lesson", &Lesson);
    emscripten::class_<CWebSession>("Session")
        .constructor(&MakeSession)
        .function("runSlice", &SessionRunSlice)
        .function("runSteps", &SessionRunSteps)
        .function("finished", &CWebSession::Finished)
        .function("problem", &SessionProblem)
        .function("theory", &Theory)
        .function("measure", &Measure)
        .function("psi", &Psi)
        .function("observables", &ObservablesOf);
}
