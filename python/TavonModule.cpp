// SPDX-License-Identifier: GPL-3.0-or-later
// import tavon: the program's experiments, runs, tables and pictures for numpy and Jupyter.
// Every option is tavon-batch's and is read by its reader; every table is its rows.
#include "CsvTable.h"
#include "ModuleSupport.h"
#include "PythonExperiment.h"
#include "PythonSession.h"

#include "cli/BatchOptionSet.h"
#include "cli/BatchSetUp.h"
#include "cli/ObservablesCsv.h"
#include "cli/RunWarnings.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"
#include "sim/ExperimentText.h"
#include "sim/Units.h"
#include "translations/UiTranslation.h"

#include "TavonVersion.h"

#include <QApplication>
#include <QLocale>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace py = pybind11;

namespace {

// The keywords an experiment takes, the schema's fields that tavon-batch takes as options.
std::vector<std::string> ExperimentKeywords()
{
    // The names keep the order of ExperimentFields(), and both the check of Experiment()'s
    // arguments and its docstring draw on this one list, so a field marked isOption in the schema
    // becomes accepted and documented together.
    std::vector<std::string> keywords;
    for (const ExperimentField& field : ExperimentFields()) {
        if (field.isOption)
            keywords.push_back(Keyword(std::string(field.key)));
    }
    return keywords;
}

// Turns Python keywords into the option pairs of the command line, in the order they were passed.
// caller is only the function's name for the error text.
std::vector<OptionValue> OptionsOf(const py::kwargs& keywords,
                                   const std::vector<std::string>& allowed,
                                   const std::string& caller)
{
    std::vector<OptionValue> options;
    for (const auto& [key, value] : keywords) {
        const std::string keyword = key.cast<std::string>();
        // The name is checked before the value, so a misspelt keyword raises TypeError even when
        // its value is None.
        if (std::find(allowed.begin(), allowed.end(), keyword) == allowed.end()) {
            std::string names;
            // The separator goes in only once names holds something, so the list has no leading
            // comma: "a", then "a, b".
            for (const std::string& name : allowed)
                names += (names.empty() ? "" : ", ") + name;
            throw py::type_error(caller + "() got an unexpected keyword argument '" + keyword +
                                 "' (it takes " + names + ")");
        }
        // None counts as not given: the option is left out altogether instead of being passed with
        // an empty text, so that wrappers may hand None on for arguments they were not given.
        if (!value.is_none())
            options.emplace_back(OptionName(keyword), OptionText(keyword, value));
    }
    return options;
}

// Qt's own notes (a missing XDG_RUNTIME_DIR, fonts) are no business of a notebook; its errors
// still are.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped here; critical and fatal ones go to stderr.
    // After a fatal one Qt still ends the process once this handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tavon: " << message.toStdString() << '\n';
}

// The language of a notebook's pictures: the user's, where the locale names one of the
// program's; under the C locale (a server's, a container's) English, as a notebook's own text
// is, where tavon-batch keeps the program's own Polish.
UiLanguage NotebookLanguage()
{
    const UiLanguage preferred = PreferredUiLanguage();
    // PreferredUiLanguage() giving the program's own language is not proof that the user reads it,
    // so the system locale decides: pl_PL keeps it, while C, whose name does not start with "pl",
    // turns to English. Any other preferred language passes through unchanged.
    if (preferred.IsProgramsOwn() && !QLocale::system().name().startsWith(QStringLiteral("pl")))
        return UiLanguage::English;
    return preferred;
}

// The language a picture asks for ("pl", "en"), or the notebook's; ValueError for another.
UiLanguage PictureLanguage(py::object language)
{
    if (language.is_none())
        return NotebookLanguage();
    const QString code = QString::fromStdString(language.cast<std::string>());
    // The codes are gathered during the search, so when nothing matched the list is complete and
    // the message can offer every language there is. The comparison is exact: "EN" does not match
    // "en".
    QStringList codes;
    for (const UiLanguage& available : AvailableUiLanguages()) {
        if (available.code == code)
            return available;
        codes << available.code;
    }
    throw py::value_error("language must be " + codes.join(QStringLiteral(" or ")).toStdString() +
                          ", not '" + code.toStdString() + "'");
}

// Fonts need a GUI application; tavon-batch draws on the platform that needs no display.
void EnsureApplication()
{
    // Qt allows one application object per process. Where the host has already made one, it is
    // used as it stands, with its own platform and message handler; otherwise this makes one on
    // the first picture, and later calls return here.
    if (QCoreApplication::instance() != nullptr)
        return;
    // Qt reads the platform's name while the application is constructed, so it has to be set
    // before that. A value the user has set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application is made, so that notes written during its construction pass
    // through the filter too.
    qInstallMessageHandler(QuietQt);
    // QApplication keeps a reference to argc and the pointer to argv for as long as it lives, so
    // these must be static; locals would dangle once this function returned.
    static int argc = 1;
    static char name[] = "tavon";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // for the life of the interpreter
}

// The picture's options: its size, view, parts, theory and units.
std::vector<OptionValue> PictureOptionValues(py::object size, const std::string& view,
                                             const std::vector<std::string>& parts, bool theory,
                                             py::object units, py::object boxLength)
{
    std::vector<OptionValue> options;
    // The text form has to be tested first, because a Python str is itself a sequence: "800x600"
    // would otherwise reach the branch below and be refused for having seven items instead of two.
    if (py::isinstance<py::str>(size)) {  // "800x600", as tavon-batch's --size
        options.emplace_back("size", size.cast<std::string>());
    } else if (!size.is_none()) {
        const py::sequence sides =
            py::isinstance<py::sequence>(size)
                ? size.cast<py::sequence>()
                : throw py::type_error("size takes (width, height) or 'WxH'");
        if (sides.size() != 2)
            throw py::value_error("size takes (width, height) or 'WxH'");
        // The two sides are joined into the same text that the string form gives, (800, 600)
        // becoming "800x600", so one reader judges both forms and its messages are the same for
        // both.
        options.emplace_back("size",
                             OptionText("size", sides[0]) + "x" + OptionText("size", sides[1]));
    }
    options.emplace_back("view", view);
    // A part, like theory below, is a flag: it is passed with nullopt, which differs from an empty
    // text. Its name is not checked here.
    for (const std::string& part : parts)
        options.emplace_back(OptionName(part), std::nullopt);
    if (theory)
        options.emplace_back("theory", std::nullopt);
    if (!units.is_none())
        options.emplace_back("units", units.cast<std::string>());
    // The length goes through OptionText, so it may be a number or a text, whereas units above
    // must already be a string.
    if (!boxLength.is_none())
        options.emplace_back("box-length", OptionText("box_length", boxLength));
    return options;
}

// Copies the picture into a new array with the row first, as numpy's image tools expect, so a
// picture 800 wide and 600 high has the shape (600, 800, 3). The image must have 32 bits a pixel,
// since its lines are read as QRgb; alpha is dropped.
py::array RgbOf(const QImage& image)
{
    py::array_t<std::uint8_t> rgb({image.height(), image.width(), 3});
    // This accessor checks no bounds, which spares a test for each channel of each pixel; the
    // loops must therefore stay within the shape given above.
    auto pixels = rgb.mutable_unchecked<3>();
    for (int y = 0; y < image.height(); ++y) {
        // Each row's address is asked for anew, so nothing here assumes that the rows follow one
        // another without padding. The const form also keeps QImage from detaching and copying its
        // pixels.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            pixels(y, x, 0) = static_cast<std::uint8_t>(qRed(line[x]));
            pixels(y, x, 1) = static_cast<std::uint8_t>(qGreen(line[x]));
            pixels(y, x, 2) = static_cast<std::uint8_t>(qBlue(line[x]));
        }
    }
    return rgb;
}

// Reduces the two optional arguments of run() and series() to one Length: a number of steps, a
// time, "auto", or the default Length when neither is given, which stands for the experiment's own
// length.
CPythonSession::Length LengthOf(py::object steps, py::object time)
{
    using Kind = CPythonSession::Length::Kind;
    if (!steps.is_none() && !time.is_none())
        throw py::value_error("give steps or time, not both");
    if (!steps.is_none())
        return {Kind::Steps, OptionText("steps", steps)};
    if (time.is_none())
        return {};
    // The type is tested before the cast, because a number given as time cannot be cast to a
    // string. Only the exact text "auto" counts; another text goes on as a time and is judged as
    // one.
    if (py::isinstance<py::str>(time) && time.cast<std::string>() == "auto")
        return {Kind::Auto, "auto"};
    return {Kind::Time, OptionText("time", time)};
}

// Each as a RuntimeWarning, the options it names as keywords; one that the warnings' filter
// turns into an error is raised.
void WarnAbout(const std::vector<RunWarning>& warnings)
{
    for (const RunWarning& warning : warnings) {
        // A negative result means that the filter made an exception of the warning and Python's
        // error is already set; error_already_set carries it out to the caller, and the warnings
        // after it are not issued. This is Python's C API, so the GIL must be held.
        if (PyErr_WarnEx(PyExc_RuntimeWarning, InKeywords(warning.text).c_str(), 2) < 0)
            throw py::error_already_set();
    }
}

// The experiment's docstring, its keywords from the schema.
const char* ExperimentDoc()
{
    // Built on the first call and kept in a static, since the pointer returned must stay valid
    // after the function has ended.
    static const std::string doc = [] {
        std::string keywords;
        std::size_t line = 0;
        for (const std::string& keyword : ExperimentKeywords()) {
            const std::string item = keyword + ", ";
            // Lines are broken between keywords, the comma and space counted with each. With 70
            // characters on the line, "strength, " would make 80, more than 78, so it starts a new
            // line, whose count is then 10.
            if (line + item.size() > 78) {
                keywords += '\n';
                line = 0;
            }
            keywords += item;
            line += item.size();
        }
        // Cuts the last ", ". This relies on the schema offering at least one option: for an empty
        // string the subtraction would wrap round.
        keywords.resize(keywords.size() - 2);
        return "An experiment, given by tavon-batch's options as keywords (time_step for\n"
               "--time-step):\n" + keywords + ".\n"
               "Numbers may be given as numbers or as text; a bad value raises ValueError with\n"
               "tavon-batch's message. tavon.schema() says what each keyword takes.\n\n"
               "    tavon.Experiment(potential=\"barrier\", points=2000, strength=1.2,\n"
               "                     absorb=0.1, time=\"auto\")";
    }();
    return doc.c_str();
}

}  // namespace

// The name here must be that of the extension's file, or the import fails. Experiment is
// registered before Session, whose constructor takes one. The Session members that run, draw or
// read the state hold a Claim for the whole call; it has to be a named object, as an unnamed
// temporary would end on its own line.
PYBIND11_MODULE(tavon, m)
{
    m.doc() = "Tavon's wave packets in a box: experiments, runs, tables and pictures, the "
              "numbers of tavon-batch bit for bit.";
    m.attr("__version__") = kTavonVersion;

    py::class_<CPythonExperiment>(
        m, "Experiment", ExperimentDoc())
        .def(py::init([](const py::kwargs& keywords) {
            // Arguments are taken as kwargs and not as named parameters, so the schema alone
            // decides which exist.
            return CPythonExperiment(OptionsOf(keywords, ExperimentKeywords(), "Experiment"));
        }))
        .def_property_readonly(
            "options",
            [](const CPythonExperiment& e) {
                // The keys are in keyword spelling and the values are texts, even where a number
                // was given; an option without a value shows as an empty text.
                py::dict options;
                for (const auto& [name, value] : e.Given())
                    options[py::str(Keyword(name))] = value.value_or("");
                return options;
            },
            "The options given, as the command line's texts.")
        .def_property_readonly(
            "text", [](const CPythonExperiment& e) { return ExperimentText(e.Value()); },
            "The experiment as a text, as a lesson file holds it.")
        .def_property_readonly(
            "time_step", [](const CPythonExperiment& e) { return TimeStepOf(e.Options()); },
            "The time step dt of its set-up.")
        .def_property_readonly(
            "steps", [](const CPythonExperiment& e) { return e.Options().steps; },
            "The steps of its run (with time='auto': the most it runs).")
        .def("__repr__", [](const CPythonExperiment& e) {
            std::string text = "tavon.Experiment(";
            for (const auto& [name, value] : e.Given()) {
                // The bracket ends the text only before the first item, since every item after it
                // ends in the quote that repr writes. That makes the last character enough to tell
                // whether a comma is due.
                if (text.back() != '(')
                    text += ", ";
                text += Keyword(name);
                text += '=';
                // Python's own repr does the quoting, so a value holding quotes or backslashes
                // still prints as a valid literal.
                text += py::repr(py::str(value.value_or(""))).cast<std::string>();
            }
            return text + ")";
        });

    py::class_<CPythonSession>(m, "Session",
                               R"(An experiment set up as tavon-batch sets it up, run step by step.

    session = tavon.Session(experiment)
    session.run()              # the experiment's own length
    session.run(steps=1000)    # 1000 steps more
    session.run(time=0.002)    # until t reaches 0.002
    session.run(time="auto")   # until the packet has left (needs absorb)
    session.psi                # the wave function: a new numpy array each time

threads: those of tavon-batch's --threads (default: the processors, all of
them or one, whichever the run measures faster); the steps share them, at
least 1500 points each, with the same bits as one thread.)")
        .def(py::init([](const CPythonExperiment& experiment, py::object threads) {
                 // tavon-batch's --threads: its range, its default and its message.
                 std::vector<OptionValue> given;
                 if (!threads.is_none())
                     given.emplace_back("threads", OptionText("threads", threads));
                 const BatchOptions options = experiment.With(given);
                 auto session = std::make_unique<CPythonSession>(experiment, options.threads,
                                                                 options.threadUse);
                 // The session must exist first, as the warnings are judged from its simulation.
                 // If a filter turns one into an error, the unique_ptr frees the session and the
                 // constructor raises, so Python never gets hold of it.
                 WarnAbout(WarningsBeforeTheRun(session->Simulation(), experiment.Options()));
                 return session;
             }),
             py::arg("experiment"), py::kw_only(), py::arg("threads") = py::none())
        .def(
            "run",
            [](CPythonSession& s, py::object steps, py::object time) {
                const CPythonSession::Claim claim(s);
                bool untilLeft = false;
                // The length is settled before the run begins, so steps and time given together
                // raise without a step having been made. StepsFor also sets untilLeft, which both
                // the run and its warnings need.
                const std::int64_t count = s.StepsFor(LengthOf(steps, time), untilLeft);
                const std::int64_t done = Interruptible([&](const std::function<bool()>& stop) {
                    // The 0 and the null pointer ask for no rows; series() passes its interval and
                    // its vector in the same places.
                    return s.Run(count, untilLeft, 0, stop, nullptr);
                });
                // Reached only when the run was not interrupted. Where a filter makes an error of
                // a warning, the count is not returned, yet the steps have been made and the
                // session stays advanced.
                WarnAbout(s.WarningsAfterTheRun(untilLeft));
                return done;
            },
            py::kw_only(), py::arg("steps") = py::none(), py::arg("time") = py::none(),
            "Runs steps more steps, or until t reaches time, or with time='auto' until the "
            "packet has left; with neither, to the experiment's own end (its steps or time). "
            "Returns the steps done. Ctrl+C stops it between chunks and raises "
            "KeyboardInterrupt, the state kept where it stopped. A run that has diverged, or "
            "with time='auto' stopped at its cap with some of the packet still in the box, "
            "warns (RuntimeWarning) as tavon-batch does.")
        .def(
            "series",
            [](CPythonSession& s, std::int64_t every, py::object steps, py::object time,
               bool theory) {
                const CPythonSession::Claim claim(s);
                // Checked before any step is made. Zero in particular must not get through,
                // because it is what run() passes to record nothing.
                if (every < 1)
                    throw py::value_error("every must be a whole number from 1");
                bool untilLeft = false;
                const std::int64_t count = s.StepsFor(LengthOf(steps, time), untilLeft);
                // Run fills this through the pointer. The rows live only in this call: if it is
                // interrupted or a warning is raised as an error, they are lost though the session
                // has moved on, and a second call starts from where it stopped.
                std::vector<Observables> observed;
                Interruptible([&](const std::function<bool()>& stop) {
                    return s.Run(count, untilLeft, every, stop, &observed);
                });
                WarnAbout(s.WarningsAfterTheRun(untilLeft));
                // The same theory flag must go to the columns and to the values behind them, so
                // that the two agree; observables() below pairs them likewise.
                return TableOfColumns(s.SeriesColumns(theory), observed, {s.Theory(theory)});
            },
            py::kw_only(), py::arg("every") = 100, py::arg("steps") = py::none(),
            py::arg("time") = py::none(), py::arg("theory") = false,
            "Runs as run() does and returns tavon-batch's --series of the run as a structured "
            "array: the start, every `every` steps and the last step.")
        .def(
            "observables",
            [](CPythonSession& s, bool theory) {
                const CPythonSession::Claim claim(s);
                // Works on the state as it is and makes no step. The columns are those of
                // series(), so the dict's keys can be matched with its table.
                return RowOfColumns(s.SeriesColumns(theory), ComputeObservables(s.Simulation()),
                                    s.Theory(theory));
            },
            py::kw_only(), py::arg("theory") = false,
            "The present state's --series columns as a dict.")
        .def_property_readonly(
            "psi",
            [](const CPythonSession& s) {
                const CPythonSession::Claim claim(s);
                const CSimulation& sim = s.Simulation();
                // A fresh array owned by Python, filled number by number from the simulation's re
                // and im pairs; a view of the simulation's memory would change under the caller at
                // the next step.
                py::array_t<std::complex<double>> psi(sim.Points());
                auto* out = psi.mutable_data();
                for (int i = 0; i < sim.Points(); ++i)
                    out[i] = {sim.Psi()[i].re, sim.Psi()[i].im};
                return psi;
            },
            "The present wave function, complex128: a copy, which later "
            "steps leave as it is.")
        .def_property_readonly(
            "x",
            [](const CPythonSession& s) {
                const CPythonSession::Claim claim(s);
                const CSimulation& sim = s.Simulation();
                py::array_t<double> x(sim.Points());
                // Each point is computed from its index and not by adding dx repeatedly, so
                // rounding does not build up along the grid. The first is 0 and the last (Points()
                // - 1) dx.
                for (int i = 0; i < sim.Points(); ++i)
                    x.mutable_data()[i] = i * sim.Dx();
                return x;
            },
            "The grid's points, i dx (box units).")
        .def_property_readonly(
            "potential",
            [](const CPythonSession& s) {
                const CPythonSession::Claim claim(s);
                const CSimulation& sim = s.Simulation();
                py::array_t<double> v(sim.Points());
                // The simulation holds the potential in its own units, so a stored value equal to
                // kEnergyUnit comes out as 1.0.
                for (int i = 0; i < sim.Points(); ++i)
                    v.mutable_data()[i] = sim.Potential()[i] / kEnergyUnit;
                return v;
            },
            "The potential at the grid's points, in energy units.")
        .def_property_readonly("step",
                               [](const CPythonSession& s) {
                                   const CPythonSession::Claim claim(s);
                                   return s.Simulation().StepCount();
                               })
        .def_property_readonly("time",
                               [](const CPythonSession& s) {
                                   const CPythonSession::Claim claim(s);
                                   return s.Simulation().Time();
                               })
        .def_property_readonly("time_step",
                               [](const CPythonSession& s) { return s.Simulation().TimeStep(); })
        .def_property_readonly("experiment", [](const CPythonSession& s) { return s.Experiment(); })
        .def(
            "picture",
            [](CPythonSession& s, py::object size, const std::string& view,
               const std::vector<std::string>& parts, bool theory, py::object units,
               py::object boxLength, const std::string& format, py::object language) -> py::object {
                const CPythonSession::Claim claim(s);
                // Refused before an application is made or the language touched, so a wrong format
                // has no side effect.
                if (format != "rgb" && format != "png")
                    throw py::value_error("format must be rgb or png, not '" + format + "'");
                // Must come before the translation is installed, because Qt's translators belong
                // to the application object. An unknown language raises while the argument below
                // is evaluated, before anything has been switched.
                EnsureApplication();
                // The picture's texts in its language; the module's messages stay tavon-batch's.
                InstallTranslation(PictureLanguage(language));
                // A scope guard: its deleter puts the preferred translation back on return and on
                // an exception alike. &s is there only because unique_ptr skips the deleter for a
                // null pointer; the session is not freed. Declared after the claim, it runs while
                // the claim is still held.
                const std::unique_ptr<void, void (*)(void*)> restore(
                    &s, [](void*) { InstallPreferredTranslation(); });
                const auto options =
                    PictureOptionValues(size, view, parts, theory, units, boxLength);
                if (format == "png") {
                    const QByteArray png = s.PictureFile(options);
                    // The size is passed explicitly because PNG data contains zero bytes, at which
                    // a plain C string would end.
                    return py::bytes(png.constData(), static_cast<std::size_t>(png.size()));
                }
                return RgbOf(s.Picture(options));
            },
            py::kw_only(), py::arg("size") = py::none(), py::arg("view") = "original",
            py::arg("parts") = std::vector<std::string>(), py::arg("theory") = false,
            py::arg("units") = py::none(), py::arg("box_length") = py::none(),
            py::arg("format") = "rgb", py::arg("language") = py::none(),
            R"(The picture tavon-batch --png draws of the present state: an RGB array
(height, width, 3) of uint8, or with format="png" the PNG file's bytes.
size=(width, height) or "WIDTHxHEIGHT"; language="en" or "pl" (default: the
user's locale's, English under the C locale); view="original" or "teaching"; parts: the teaching view's
parts as tavon-batch names them ("momentum-panel", "phase-colours", ...);
theory: T_grid in the caption; units="physical" with box_length (metres).
The teaching view's scales grow with each picture drawn of the session.)");

    // Comes after both classes, since pybind11 can write a type's Python name into a function's
    // signature only once that type is registered.
    DefineTavonFunctions(m);
}
