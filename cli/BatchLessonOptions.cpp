// SPDX-License-Identifier: GPL-3.0-or-later
// --lesson: a lesson's experiment and view as the options a command line would give, under
// the options the command line does give.
#include "BatchOptionReader.h"

#include "lesson/LessonFile.h"
#include "sim/ExperimentSchema.h"

namespace {

// One option the lesson gives, and whether it belongs to the potential (replaced as a whole by
// --potential) or to the run's length (replaced by --steps or --time).
struct LessonOption
{
    QString name;
    QString value;
    FieldGroup group;
};

// The options of an experiment that differ from tavon-batch's defaults, so that a lesson's
// values meet the checks a command line's meet. The samples of a file or a drawing stand for
// --file.
std::vector<LessonOption> ExperimentOptions(const Experiment& e)
{
    std::vector<LessonOption> options;
    for (const ExperimentField& field : ExperimentFields()) {
        if (!field.isOption || field.isDefault(e))
            continue;
        if (const auto value = field.text(e))
            options.push_back({QString::fromLatin1(field.key.data(), static_cast<int>(field.key.size())),
                               QString::fromStdString(*value), field.group});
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
            (potentialGiven && option.group == FieldGroup::Potential) ||
            (lengthGiven && option.group == FieldGroup::Length))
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
