// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's potential, grid, packet, run and levels.
#include "BatchOptionReader.h"

#include "BatchSetUp.h"

#include "sim/Boundary.h"
#include "sim/InputLimits.h"
#include "sim/Preset.h"
#include "spectrum/StationaryStart.h"

#include <limits>

// Turns the argument list into BatchOptions, one group of options after another, and stops at the
// first thing it cannot accept. Read first rewrites the arguments (the path of --states out, a
// lesson's options in), lets Qt parse them, and then calls the group readers in a fixed order,
// since later ones use what earlier ones stored in m_out. A group reader that returns false has
// set the error text. Results go by reference into the caller's objects, which must outlive the
// reader.
CBatchCommandLine::Reader::Reader(BatchOptions& options, QString& error, bool& fileProblem)
    : m_out(options), m_error(error), m_fileProblem(fileProblem)
{
    m_o.AddTo(m_parser);
}

// Takes the list by value because the two Take steps edit it. Help, version and schema are
// answered before any value is checked, so --help next to a bad --steps still gives the help, but
// a parse error or a failed lesson comes first.
CBatchCommandLine::Outcome CBatchCommandLine::Reader::Read(QStringList arguments)
{
    // The path of --states has to be out before TakeLesson, which parses the same list to see what
    // the user gave.
    if (!TakeStatesPath(arguments) || !TakeLesson(arguments))
        return Outcome::Error;
    if (!m_parser.parse(arguments))
        return Refuse(InOurStyle(m_parser.errorText()));
    if (m_parser.isSet(m_o.help))
        return Outcome::Help;
    if (m_parser.isSet("version"))
        return Outcome::Version;
    if (m_parser.isSet(m_o.schema))
        return Outcome::Schema;
    for (const QString& name : m_parser.optionNames()) {
        // values() catches a repeated option with a value, the count of names a repeated flag such
        // as --report, which has no values. TakeLesson leaves out what the command line gives, so
        // overriding a lesson's value is no repeat.
        if (m_parser.values(name).size() > 1 || m_parser.optionNames().count(name) > 1)
            return Refuse(QStringLiteral("--%1 is given more than once; give it once").arg(name));
    }
    if (!m_parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("unexpected argument '%1'")
                          .arg(m_parser.positionalArguments()[0]));
    // The order matters: ReadPotential looks up the scheme that ReadMethod checked, and ReadSteps
    // may need the time step from ReadPotential and the absorbing width from ReadPacket. The &&
    // chain stops at the first failure, so its message is the one kept.
    const bool ok = ReadMethod() && ReadPotential() && ReadBoundary() && ReadPacket() &&
                    ReadSteps() && ReadOutputs() && ReadSeriesAndAnimation() && ReadSweep() &&
                    ReadThreads() && ReadTheory() && ReadPlot() && ReadLevels() &&
                    PictureExtensions() && OutputsDiffer();
    return ok ? Outcome::Run : Outcome::Error;
}

// Qt's parser gives an option one value, so the second value of --states is taken out by hand:
// "--states 3 out.csv" becomes "--states 3", with out.csv in m_out.statesPath. ReadLevels reads
// the 3 later.
bool CBatchCommandLine::Reader::TakeStatesPath(QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--states" && arguments[i] != "-states")
            continue;
        // A second value that begins with '-' is taken for the next option, except a lone "-",
        // which means standard output.
        if (i + 2 >= arguments.size() ||
            (arguments[i + 2].startsWith('-') && arguments[i + 2] != "-"))
            return Fail("--states needs two values, N and PATH");
        m_statesPathGiven = true;
        m_out.statesPath = PathBytes(arguments[i + 2]);
        arguments.removeAt(i + 2);
        // Only the first --states is handled; a second one stays in the list and is refused by
        // Read as given more than once.
        break;
    }
    return true;
}

// Reads the initial state and the counts, then ends with ReadMeasure, which tests m_out.levels and
// so must come after them.
bool CBatchCommandLine::Reader::ReadLevels()
{
    if (m_parser.isSet(m_o.initial)) {
        const auto initial = ParseInitialState(m_parser.value(m_o.initial).toStdString());
        if (!initial)
            return Fail(QStringLiteral("--initial must be packet, state:n or "
                                       "superposition:n,m (n and m different whole numbers "
                                       "from 0), or superposition:n1:c1,n2:c2,... (different "
                                       "states, complex weights such as 1, -0.5i or 0.2+0.1i, "
                                       "not all 0), not '%1'")
                            .arg(m_parser.value(m_o.initial)));
        m_out.initial = *initial;
    }
    // Leaves value alone when the option is absent. As 0 is refused, a count of 0 can stand for
    // "not asked for"; the upper bound depends on the grid and is checked in StartFromTheLevels.
    const auto count = [&](const QCommandLineOption& option, int& value) {
        if (!m_parser.isSet(option))
            return true;
        bool ok = false;
        value = WholeInt(m_parser.value(option), &ok);
        return (ok && value >= 1) ||
               Fail(QStringLiteral("--%1 must be a whole number from 1 to the grid's levels, "
                                   "not '%2'")
                        .arg(option.names()[0], m_parser.value(option)));
    };
    if (!count(m_o.levels, m_out.levels) || !count(m_o.states, m_out.states))
        return false;
    // "--states=3" does not match in TakeStatesPath, so it arrives here with no path taken; an
    // empty second value arrives with m_statesPathGiven set.
    if (m_parser.isSet(m_o.states) && m_out.statesPath.empty())
        return Fail(m_statesPathGiven ? "--states needs a PATH, or - for standard output"
                                      : "--states needs two values, N and PATH");
    if (m_parser.isSet(m_o.sweep)) {
        for (const QCommandLineOption* single : {&m_o.levels, &m_o.states, &m_o.initial}) {
            if (m_parser.isSet(*single))
                return Fail(QStringLiteral("--%1 applies to single runs, not to --sweep")
                                .arg(single->names()[0]));
        }
    }
    if (m_out.levels > 0 && m_out.report)
        return Fail("--levels and --report both write to standard output; give one of them");
    return ReadMeasure();
}

bool CBatchCommandLine::Reader::ReadMeasure()
{
    // Refused is true when --seed was given, hence the negation: a seed without --measure is an
    // error, and neither of them is fine.
    if (!m_parser.isSet(m_o.measure))
        return !Refused(m_o.seed, "--measure");
    const QString what = m_parser.value(m_o.measure);
    if (what != "position" && what != "energy")
        return Fail(QStringLiteral("--measure must be position or energy, not '%1'").arg(what));
    m_out.measure = what == "position" ? BatchOptions::Measure::Position : BatchOptions::Measure::Energy;
    if (m_parser.isSet(m_o.sweep))
        return Fail("--measure applies to single runs, not to --sweep");
    if (m_out.report || m_out.levels > 0)
        return Fail("--measure and --report or --levels both write to standard output; give one "
                    "of them");
    if (m_parser.isSet(m_o.seed)) {
        bool ok = false;
        const std::int64_t seed = WholeNumber(m_parser.value(m_o.seed), &ok);
        // The seed is read as a signed 64-bit number, so the largest accepted is the signed
        // maximum, and the cast below keeps the value.
        if (!ok || seed < 0)
            return Fail(QStringLiteral("--seed must be a whole number from 0 to %1, not '%2'")
                            .arg(std::numeric_limits<std::int64_t>::max())
                            .arg(m_parser.value(m_o.seed)));
        m_out.seed = static_cast<std::uint64_t>(seed);
    }
    return true;
}

CBatchCommandLine::Outcome CBatchCommandLine::Reader::Refuse(const QString& message)
{
    m_error = message;
    return Outcome::Error;
}

// Returns false so that a group reader can set the message and give up in one statement; Refuse
// does the same for Read, which returns an Outcome. Neither touches m_fileProblem.
bool CBatchCommandLine::Reader::Fail(const QString& message)
{
    m_error = message;
    return false;
}

// An absent option succeeds and keeps the value the caller put there, so defaults must be stored
// before the call. After a failure value may already be overwritten.
bool CBatchCommandLine::Reader::ReadInt(const QCommandLineOption& option, const IntLimits& limits, int& value)
{
    if (!m_parser.isSet(option))
        return true;
    bool ok = false;
    const QString text = m_parser.value(option);
    value = WholeInt(text, &ok);
    if (ok && limits.Contains(value))
        return true;
    // The typed text goes in last: each arg() fills the lowest marker left, so a "%1" typed by the
    // user would otherwise be filled by a later call.
    return Fail(QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'")
                    .arg(option.names()[0])
                    .arg(limits.lowest)
                    .arg(limits.highest)
                    .arg(text));
}

bool CBatchCommandLine::Reader::ReadReal(const QCommandLineOption& option, const RealLimits& limits, double& value)
{
    if (!m_parser.isSet(option))
        return true;
    bool ok = false;
    const QString text = m_parser.value(option);
    value = text.toDouble(&ok);
    if (ok && limits.Contains(value))
        return true;
    if (limits.lowestExcluded)
        return Fail(QStringLiteral("--%1 must be a number above %2 and at most %3, not '%4'")
                        .arg(option.names()[0], Number(limits.lowest),
                             Number(limits.highest), text));
    return Fail(QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                    .arg(option.names()[0], Number(limits.lowest), Number(limits.highest),
                         text));
}

// True means the option was given and the error is set; the caller still has to return false. Fail
// returns false, which the negation turns into true.
bool CBatchCommandLine::Reader::Refused(const QCommandLineOption& option, const QString& appliesTo)
{
    return m_parser.isSet(option) &&
           !Fail(QStringLiteral("--%1 applies to %2 only").arg(option.names()[0], appliesTo));
}

bool CBatchCommandLine::Reader::ReadPotential()
{
    const QString kind = m_parser.value(m_o.potential);
    const Preset* preset = PresetNamed(kind.toStdString());
    // A drawing has no values of its own on the command line, so it is taken here only with the
    // samples of a lesson; otherwise the name must pass the inBatch test below.
    if (preset != nullptr && preset->kind == PresetKind::Drawn && m_out.samplesFromLesson)
        return ReadDrawing();
    if (preset != nullptr && preset->inBatch)
        return preset->takesGrid ? ReadPreset(*preset) : ReadFilePotential();
    return Fail(m_parser.isSet(m_o.potential)
                    ? "--potential must be " + PotentialNames(", ", " or ") +
                          QStringLiteral(", not '%1'").arg(kind)
                    : "--potential " + PotentialNames("|", "|") + " is required");
}

// Stores the preset's defaults first, then lets the given options replace them. The scheme lookup
// is dereferenced unchecked and relies on m_out.method naming a known scheme.
bool CBatchCommandLine::Reader::ReadPreset(const Preset& preset)
{
    m_out.potential = preset.kind;
    m_out.points = preset.defaults.points;
    m_out.strength = preset.defaults.strength;
    const QString others = "--potential " + ValuePresetNames();
    // With a scheme that has no stability bound a preset takes a chosen time step too.
    const bool chosenStep = !SchemeNamed(m_out.method, ProgramSchemes())->hasStabilityBound;
    if (Refused(m_o.file, others) || (!chosenStep && Refused(m_o.timeStep, others)))
        return false;
    if (chosenStep && m_parser.isSet(m_o.timeStep) &&
        !ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep))
        return false;
    // Read into a local, so that m_out.physics.start is set only by an option that was given and
    // passed its limits.
    double start = 0.0;
    if (m_parser.isSet(m_o.start)) {
        if (!ReadReal(m_o.start, kStartPointLimits, start))
            return false;
        m_out.physics.start = start;
    }
    // Each preset that gets here must have strength limits, as they are dereferenced even when
    // --strength is absent.
    return ReadInt(m_o.points, kGridPointsLimits, m_out.points) &&
           ReadReal(m_o.strength, *preset.strength, m_out.strength) && ReadBarrierShape(preset);
}

bool CBatchCommandLine::Reader::ReadBarrierShape(const Preset& preset)
{
    const std::pair<const QCommandLineOption*, std::optional<double>*> shape[] = {
        {&m_o.barrierWidth, &m_out.barrier.width}, {&m_o.barrierPosition, &m_out.barrier.position}};
    // Paired with shape by index: the width's limits first, then the position's. Both arrays must
    // change together.
    const RealLimits* limits[] = {&kBarrierWidthLimits, &kBarrierPositionLimits};
    for (std::size_t i = 0; i < std::size(shape); ++i) {
        const auto& [option, value] = shape[i];
        if (!m_parser.isSet(*option))
            continue;
        if (preset.kind != PresetKind::Barrier) {
            Refused(*option, "--potential barrier");
            return false;
        }
        double read = 0.0;
        if (!ReadReal(*option, *limits[i], read))
            return false;
        *value = read;
    }
    // Checked after the loop because width and position can each pass their own limits and still
    // reach past the end together.
    if (!m_out.barrier.FitsInTheBox())
        return Fail("--barrier-position and --barrier-width put the barrier beyond the box's end");
    return true;
}

// The packet's start goes to m_out.start here, while ReadPreset uses m_out.physics.start. Grid
// options are refused, since the samples themselves are the potential.
bool CBatchCommandLine::Reader::ReadFilePotential()
{
    m_out.potential = PresetKind::File;
    m_out.timeStep = Defaults(PresetKind::File).timeStep;
    m_out.start = Defaults(PresetKind::File).start;
    const QString others = GridPresetNames();
    if (Refused(m_o.points, others) || Refused(m_o.strength, others) ||
        Refused(m_o.barrierWidth, "--potential barrier") || Refused(m_o.barrierPosition, "--potential barrier"))
        return false;
    // The lesson's samples stand in for the file, so --file is not required and m_out.file stays
    // unset. Giving --file clears samplesFromLesson and leads past this branch.
    if (m_out.samplesFromLesson)
        return ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep) &&
               ReadReal(m_o.start, kStartPointLimits, m_out.start);
    if (!m_parser.isSet(m_o.file) || m_parser.value(m_o.file).isEmpty())
        return Fail("--potential file needs --file PATH, or - for standard input");
    m_out.file = PathBytes(m_parser.value(m_o.file));
    return ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep) &&
           ReadReal(m_o.start, kStartPointLimits, m_out.start);
}

bool CBatchCommandLine::Reader::ReadDrawing()
{
    m_out.potential = PresetKind::Drawn;
    // The grid is as large as the drawing, one point for each sample, which is why --points is
    // refused below.
    m_out.points = static_cast<int>(m_out.LessonSamples().size());
    const QString drawing = QStringLiteral("a lesson's drawing, whose values are its potential");
    // isSet does not tell the user's options from those TakeLesson put in, so any of these coming
    // from the lesson is refused too.
    for (const QCommandLineOption* option :
         {&m_o.points, &m_o.strength, &m_o.start, &m_o.barrierWidth, &m_o.barrierPosition})
        if (m_parser.isSet(*option))
            return Fail(QStringLiteral("--%1 does not apply to %2").arg(option->names()[0], drawing));
    // As in ReadPreset, only a scheme without a stability bound takes a chosen time step.
    const bool chosenStep = !SchemeNamed(m_out.method, ProgramSchemes())->hasStabilityBound;
    if (!chosenStep && m_parser.isSet(m_o.timeStep))
        return Fail(QStringLiteral("--time-step does not apply to %1").arg(drawing));
    return ReadReal(m_o.timeStep, kTimeStepLimits, m_out.timeStep);
}

bool CBatchCommandLine::Reader::ReadPacket()
{
    PhysicsOptions& physics = m_out.physics;
    if (m_parser.isSet(m_o.energy) && !ReadReal(m_o.energy, kPacketEnergyLimits, physics.energy))
        return false;
    if (m_parser.isSet(m_o.width)) {
        double width = 0.0;
        if (!ReadReal(m_o.width, kPacketWidthLimits, width))
            return false;
        physics.width = width;
    }
    // An absent option is read as its default word, so the default passes through the same check
    // and mapping as a typed one; --first-step does likewise.
    const QString direction =
        m_parser.isSet(m_o.direction) ? m_parser.value(m_o.direction) : "right";
    if (direction != "right" && direction != "left")
        return Fail(QStringLiteral("--direction must be right or left, not '%1'").arg(direction));
    physics.direction = direction == "right" ? +1 : -1;
    const QString first =
        m_parser.isSet(m_o.firstStep) ? m_parser.value(m_o.firstStep) : "euler";
    if (first != "euler" && first != "exact")
        return Fail(QStringLiteral("--first-step must be euler or exact, not '%1'").arg(first));
    physics.firstStep = first == "exact" ? FirstStep::Exact : FirstStep::Euler;
    return ReadReal(m_o.absorb, kAbsorbingWidthLimits, physics.absorbingWidth);
}

bool CBatchCommandLine::Reader::ReadMethod()
{
    if (!m_parser.isSet(m_o.method))
        return true;
    const QString method = m_parser.value(m_o.method);
    // Checking the name here is what lets ReadPreset and ReadDrawing dereference the scheme they
    // look up.
    if (SchemeNamed(method.toStdString(), ProgramSchemes()) == nullptr)
        return Fail(QStringLiteral("--method must be %1, not '%2'")
                        .arg(QString::fromStdString(SchemeNames(ProgramSchemes())), method));
    m_out.method = method.toStdString();
    return true;
}

bool CBatchCommandLine::Reader::ReadBoundary()
{
    const QString boundary =
        m_parser.isSet(m_o.boundary) ? m_parser.value(m_o.boundary) : "fixed";
    if (boundary != "fixed" && boundary != "periodic")
        return Fail(QStringLiteral("--boundary must be fixed or periodic, not '%1'").arg(boundary));
    m_out.boundary = boundary == "fixed" ? BoundaryFixed : BoundaryPeriodic;
    return true;
}

bool CBatchCommandLine::Reader::ReadSteps()
{
    // --time takes over whenever it is given, and ReadTime refuses the pair. With neither,
    // m_out.steps keeps its default; 0 steps is a valid run.
    if (m_parser.isSet(m_o.time))
        return ReadTime();
    if (!m_parser.isSet(m_o.steps))
        return true;
    bool ok = false;
    const QString text = m_parser.value(m_o.steps);
    m_out.steps = WholeNumber(text, &ok);
    if (ok && m_out.steps >= 0)
        return true;
    return Fail(QStringLiteral("--steps must be a whole number from 0 to %1, not '%2'")
                    .arg(std::numeric_limits<std::int64_t>::max())
                    .arg(text));
}

bool CBatchCommandLine::Reader::ReadTime()
{
    if (m_parser.isSet(m_o.steps))
        return Fail("--time and --steps both say how long to run; give one of them");
    // With auto this value stays, so the steps are worked out for the longest time allowed and
    // timeAuto marks the run.
    double time = kRunTimeLimits.highest;
    if (m_parser.value(m_o.time) == "auto") {
        // Relies on ReadPacket having stored the absorbing width already.
        if (!(m_out.physics.absorbingWidth > 0.0))
            return Fail("--time auto needs absorbing layers (--absorb W): without them the "
                        "packet never leaves the box");
        m_out.timeAuto = true;
    } else if (!ReadReal(m_o.time, kRunTimeLimits, time)) {
        return false;
    }
    // Must be stored before the call below, which works the steps out from m_out.
    m_out.time = time;
    const auto steps = StepsOfTheRun(m_out, ProgramSchemes());
    // An empty result means the count would pass 2^62, so nothing is cut short silently.
    if (!steps)
        return Fail(QStringLiteral("--time: t = %1 is out of reach with the time step "
                                   "dt = %2 (it would take more than 2^62 steps)")
                        .arg(Number(time), Number(TimeStepOf(m_out))));
    m_out.steps = *steps;
    return true;
}

bool CBatchCommandLine::Reader::ReadPath(const QCommandLineOption& option, const char* emptyMessage, std::string& path)
{
    if (!m_parser.isSet(option))
        return true;
    path = PathBytes(m_parser.value(option));
    // An option given with an empty value fails with the caller's message; Fail is false, so the
    // whole expression is false.
    return !path.empty() || Fail(emptyMessage);
}
