// SPDX-License-Identifier: GPL-3.0-or-later
// --lesson: a lesson's experiment and view as the options a command line would give, under
// the options the command line does give.
#include "BatchOptionReader.h"

#include "io/NumberGrammar.h"
#include "lesson/LessonFile.h"
#include "sim/Boundary.h"
#include "sim/Preset.h"

namespace {

QString RoundTrip(double value)
{
    return QString::fromStdString(FormatRoundTrip(value));
}

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// One option the lesson gives, and whether it belongs to the potential (replaced as a whole by
// --potential) or to the run's length (replaced by --steps or --time).
struct LessonOption
{
    enum class Group { Potential, Length, Other };
    QString name;
    QString value;
    Group group;
};

// The options of an experiment that differ from tavon-batch's defaults, so that a lesson's
// values meet the checks a command line's meet. The samples of a file or a drawing stand for
// --file.
std::vector<LessonOption> ExperimentOptions(const Experiment& e)
{
    using Group = LessonOption::Group;
    const Preset& preset = PresetFor(e.preset);
    std::vector<LessonOption> options = {{"potential", Latin1(preset.name), Group::Potential}};
    if (preset.takesGrid && preset.kind != PresetKind::Drawn)
        options.push_back({"points", QString::number(e.points), Group::Potential});
    if (preset.strength)
        options.push_back({"strength", RoundTrip(e.strength), Group::Potential});
    if (e.barrier.width)
        options.push_back({"barrier-width", RoundTrip(*e.barrier.width), Group::Potential});
    if (e.barrier.position)
        options.push_back({"barrier-position", RoundTrip(*e.barrier.position), Group::Potential});
    if (preset.takesTimeStep || e.timeStep != 0.0)
        options.push_back({"time-step", RoundTrip(e.timeStep), Group::Potential});
    if (e.physics.start)
        options.push_back({"start", RoundTrip(*e.physics.start), Group::Potential});
    if (e.boundary == BoundaryPeriodic)
        options.push_back({"boundary", "periodic", Group::Other});
    const PhysicsOptions defaults;
    if (e.physics.energy != defaults.energy)
        options.push_back({"energy", RoundTrip(e.physics.energy), Group::Other});
    if (e.physics.width)
        options.push_back({"width", RoundTrip(*e.physics.width), Group::Other});
    if (e.physics.direction < 0)
        options.push_back({"direction", "left", Group::Other});
    if (e.physics.firstStep == FirstStep::Exact)
        options.push_back({"first-step", "exact", Group::Other});
    if (e.physics.absorbingWidth != 0.0)
        options.push_back({"absorb", RoundTrip(e.physics.absorbingWidth), Group::Other});
    if (!e.initial.IsPacket())
        options.push_back(
            {"initial", QString::fromStdString(InitialStateText(e.initial)), Group::Other});
    if (e.scheme != Experiment{}.scheme)
        options.push_back({"method", QString::fromStdString(e.scheme), Group::Other});
    switch (e.length.kind) {
    case RunLength::Kind::Steps:
        if (e.length.steps != 0)
            options.push_back({"steps", QString::number(e.length.steps), Group::Length});
        break;
    case RunLength::Kind::Time:
        options.push_back({"time", RoundTrip(e.length.time), Group::Length});
        break;
    case RunLength::Kind::Auto: options.push_back({"time", "auto", Group::Length}); break;
    }
    return options;
}

}  // namespace

bool CBatchCommandLine::Reader::TakeLesson(QStringList& arguments)
{
    // A first reading of the command line tells whether it names a lesson, and which of the
    // lesson's options it gives itself.
    if (!m_parser.parse(arguments) || !m_parser.isSet(m_o.lesson))
        return true;  // its errors are said by the reading that follows
    const std::string path = PathBytes(m_parser.value(m_o.lesson));
    if (path.empty())
        return Fail("--lesson needs a PATH, or - for standard input");
    LessonReading reading = ReadLessonFile(path, ProgramSchemes());
    m_fileProblem = reading.unreadable;
    if (!reading.lesson)
        return Fail(QStringLiteral("--lesson %1: %2")
                        .arg(path == "-" ? QStringLiteral("standard input") : ShownPath(path),
                             QString::fromStdString(LessonProblemText(reading))));
    const Lesson& lesson = *reading.lesson;
    const bool potentialGiven = m_parser.isSet(m_o.potential);
    const bool lengthGiven = m_parser.isSet(m_o.steps) || m_parser.isSet(m_o.time);
    QStringList options;
    for (const LessonOption& option : ExperimentOptions(lesson.experiment)) {
        if (m_parser.isSet(option.name) ||
            (potentialGiven && option.group == LessonOption::Group::Potential) ||
            (lengthGiven && option.group == LessonOption::Group::Length))
            continue;
        options << "--" + option.name << option.value;
    }
    arguments = arguments.mid(0, 1) + options + arguments.mid(1);
    m_out.samplesFromLesson =
        !lesson.experiment.samples.empty() && !potentialGiven && !m_parser.isSet(m_o.file);
    // The lesson's view draws the pictures unless --view gives another.
    if (!m_parser.isSet(m_o.view)) {
        m_out.picture.teachingView = lesson.picture.teachingView;
        m_out.picture.parts = lesson.picture.parts;
    }
    m_out.lesson = std::move(reading.lesson);
    return true;
}
