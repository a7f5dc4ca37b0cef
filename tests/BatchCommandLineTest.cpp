// SPDX-License-Identifier: GPL-3.0-or-later
// tavon-batch's command line read without a process: what the options make of an experiment
// and a picture, and the messages of the options whose rows come from the tables.
#include "cli/BatchCommandLine.h"
#include "cli/BatchSetUp.h"

#include "TempDirectory.h"
#include "lesson/LessonFile.h"

#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to CBatchCommandLine inside the test process and compares the outcome, the
// options and the error text with what is expected. Parse makes a new parser for each call and
// copies its results into a Parsed, so the cases share no parser state. Where the options are
// accepted, several tests go on through BatchExperiment, and some through ExperimentText and back
// with ReadExperiment, to show that the options, the experiment and its text agree. The lesson
// tests take their input from the lessons directory or write it to a TempDirectory first.
struct Parsed
{
    CBatchCommandLine::Outcome outcome;
    BatchOptions options;
    std::string error;
};

// The program name is put in front because the parser gets a whole argument vector, as a process
// would. Options and ErrorText are read only after Parse has run, and Parsed holds them by value,
// so they outlive the local parser.
Parsed Parse(const QStringList& arguments)
{
    CBatchCommandLine line;
    const CBatchCommandLine::Outcome outcome = line.Parse(QStringList{"tavon-batch"} + arguments);
    return {outcome, line.Options(), line.ErrorText().toStdString()};
}

// The options' experiment is the one its own text describes, and the defaults are the table's.
TEST(BatchCommandLineTest, TheOptionsDescribeAnExperimentThatReadsBackFromItsText)
{
    const Parsed parsed = Parse({"--potential", "barrier", "--strength", "1.2", "--points",
                                 "2000", "--absorb", "0.1", "--time", "auto", "--width", "0.05",
                                 "--direction", "left", "--first-step", "exact", "--report"});
    ASSERT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Run) << parsed.error;
    const Experiment experiment = BatchExperiment(parsed.options);
    EXPECT_EQ(experiment.preset, PresetKind::Barrier);
    EXPECT_EQ(experiment.length.kind, RunLength::Kind::Auto);
    EXPECT_EQ(experiment.physics.direction, -1);
    // No --steps is given and the time is auto, so the parser and the experiment each arrive at a
    // step count; the two must agree.
    EXPECT_EQ(experiment.StepsOfTheRun(ProgramSchemes()), parsed.options.steps);
    const ExperimentReading reading = ReadExperiment(ExperimentText(experiment), ProgramSchemes());
    // ASSERT and not EXPECT, because the next check dereferences the reading, which is empty when
    // the text was refused.
    ASSERT_TRUE(reading.experiment) << reading.problem;
    EXPECT_TRUE(*reading.experiment == experiment);

    const Parsed defaults = Parse({"--potential", "oscillator", "--report"});
    ASSERT_EQ(defaults.outcome, CBatchCommandLine::Outcome::Run) << defaults.error;
    // With no other option the oscillator gets 400 points, strength 10 and fixed ends; a changed
    // default has to be changed here too.
    EXPECT_TRUE(BatchExperiment(defaults.options) ==
                Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
}

// --method names the scheme; with a scheme other than the leapfrog a preset takes a chosen
// --time-step (its steps reach --time by the one-level clock n dt), while the leapfrog keeps
// the table's step and refuses one, as it always has.
TEST(BatchCommandLineTest, AMethodOtherThanTheLeapfrogLetsAPresetTakeATimeStep)
{
    // Both numbers are exact in binary, so the division leaves no rounding that could add a step:
    // 50 * 2^-20 is exactly the time asked for. The one-level clock n dt gives 50 steps, where a
    // clock of (1 + n) dt would give 49.
    const Parsed split = Parse({"--potential", "barrier", "--method", "split-operator",
                                "--time-step", "9.5367431640625e-07", "--time",
                                "4.76837158203125e-05", "--report"});  // 2^-20 and 50 times it
    ASSERT_EQ(split.outcome, CBatchCommandLine::Outcome::Run) << split.error;
    const Experiment experiment = BatchExperiment(split.options);
    EXPECT_EQ(experiment.scheme, "split-operator");
    EXPECT_EQ(experiment.TimeStep(), 9.5367431640625e-07);
    EXPECT_EQ(split.options.steps, 50);
    const ExperimentReading reading = ReadExperiment(ExperimentText(experiment), ProgramSchemes());
    ASSERT_TRUE(reading.experiment) << reading.problem;
    EXPECT_TRUE(*reading.experiment == experiment);

    const Parsed table = Parse({"--potential", "barrier", "--method", "crank-nicolson", "--report"});
    ASSERT_EQ(table.outcome, CBatchCommandLine::Outcome::Run) << table.error;
    // Without --time-step the other scheme still takes the table's step, here the one for the
    // barrier's defaults of 500 points and strength 0.8.
    EXPECT_EQ(BatchExperiment(table.options).TimeStep(),
              Experiment::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed).TimeStep());

    // The first case names no method, so it shows that the default scheme refuses a time step. The
    // second builds its text from ProgramSchemes, so a scheme added there needs no change here.
    const struct
    {
        QStringList arguments;
        std::string error;
    } refused[] = {
        {{"--potential", "barrier", "--time-step", "2e-6", "--report"},
         "--time-step applies to --potential file only"},
        {{"--potential", "barrier", "--method", "euler", "--report"},
         "--method must be " + SchemeNames(ProgramSchemes()) + ", not 'euler'"},
    };
    for (const auto& c : refused) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Error) << c.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

// The teaching parts' options come from their rows and set the picture's parts.
TEST(BatchCommandLineTest, TeachingPartsSetThePictureOptions)
{
    const Parsed parsed = Parse({"--potential", "barrier", "--png", "x.png", "--view", "teaching",
                                 "--phase-colours", "--energy-levels", "--size", "640x480"});
    ASSERT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Run) << parsed.error;
    // Starts from the default picture, so a compared field that the parser changes without being
    // asked makes the equality fail.
    PictureOptions expected;
    expected.teachingView = true;
    expected.Show(TeachingPart::PhaseColours, true);
    expected.Show(TeachingPart::EnergyLevels, true);
    expected.width = 640;
    expected.height = 480;
    EXPECT_TRUE(parsed.options.picture == expected);

    // Walks the table itself, so a new teaching part is covered as soon as it has a row. The --png
    // is there so that the missing teaching view is the only thing to complain of.
    for (const TeachingPartRow& row : TeachingPartRows()) {
        // The rows hold the option names without their leading dashes.
        const QString option = "--" + QString::fromLatin1(row.option);
        const Parsed refused = Parse({"--potential", "barrier", "--png", "x.png", option});
        EXPECT_EQ(refused.outcome, CBatchCommandLine::Outcome::Error);
        EXPECT_EQ(refused.error, option.toStdString() + " applies to --view teaching only");
    }
}

TEST(BatchCommandLineTest, OptionsOfAnotherPotentialNameThePotentialsThatTakeThem)
{
    const struct Case
    {
        QStringList arguments;
        // Compared as the whole message, not searched for, so any change of wording must be made
        // here as well.
        std::string error;
    } cases[] = {
        {{"--potential", "file", "--file", "x", "--points", "400", "--report"},
         "--points applies to the oscillator and the barrier only"},
        {{"--potential", "barrier", "--time-step", "1e-7", "--report"},
         "--time-step applies to --potential file only"},
        {{"--potential", "well"}, "--potential must be oscillator, barrier or file, not 'well'"},
        {{"--report"}, "--potential oscillator|barrier|file is required"},
        {{"--potential", "barrier", "--steps", "1", "--plot", "p.jpg", "--series", "s.csv"},
         "--plot PATH must end in .png, .svg or .pdf, not 'p.jpg'"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Error) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace

namespace {

std::filesystem::path LessonsDirectory()
{
    return TAVON_LESSONS_DIR;
}

// The name must be relative: joining an absolute path would drop the lessons directory.
QString LessonPath(const char* name)
{
    return QString::fromStdString((LessonsDirectory() / name).string());
}

// A lesson of a drawing, written to a scratch file.
QString DrawnLessonFile(const std::filesystem::path& directory)
{
    Lesson lesson;
    std::vector<double> drawing(300);
    // Both bounds are strict, so samples 151 to 159 form a wall nine points wide and the rest stay
    // at zero.
    for (std::size_t i = 0; i < drawing.size(); ++i)
        drawing[i] = i > 150 && i < 160 ? 2.5 : 0.0;
    lesson.experiment = Experiment::ForSamples(PresetKind::Drawn, drawing, BoundaryPeriodic);
    // Set after ForSamples, whose result replaces the whole experiment and would overwrite a
    // length set earlier.
    lesson.experiment.length = {RunLength::Kind::Steps, 1000, 0.0};
    const std::filesystem::path path = directory / "drawn.tavon-lesson";
    // The stream is a temporary that closes at the end of this statement, so the lesson is flushed
    // before its path is handed back.
    std::ofstream(path, std::ios::binary) << LessonText(lesson);
    return QString::fromStdString(path.string());
}

}  // namespace

// A lesson's options are its experiment: for every shipped lesson and a drawing the options
// describe the lesson's experiment exactly, samples and all, and its view draws the pictures.
TEST(BatchCommandLineTest, ALessonsOptionsDescribeItsExperiment)
{
    TempDirectory directory;
    std::vector<QString> lessons = {DrawnLessonFile(directory.Path())};
    // Takes every entry without looking at its extension, so anything else put in that directory
    // fails the reading below.
    for (const auto& entry : std::filesystem::directory_iterator(LessonsDirectory()))
        lessons.push_back(QString::fromStdString(entry.path().string()));
    // The drawing and at least eight shipped lessons; without this an empty directory would pass
    // almost unnoticed.
    ASSERT_GE(lessons.size(), 9u);
    for (const QString& path : lessons) {
        const LessonReading reading = ReadLessonFile(path.toStdString(), ProgramSchemes());
        ASSERT_TRUE(reading.lesson) << path.toStdString() << ": " << LessonProblemText(reading);
        const Parsed parsed = Parse({"--lesson", path, "--png", "picture.png"});
        ASSERT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Run) << parsed.error;
        CDoubleArray values(400, 400);
        // A potential that takes no grid is defined by its samples, which must be loaded before
        // the experiment can equal the lesson's. For the others the array stays as constructed.
        if (!PresetFor(parsed.options.potential).takesGrid) {
            ASSERT_TRUE(LoadBatchPotential(parsed.options, values));
        }
        const Experiment experiment = BatchExperiment(parsed.options, ValuesOf(values));
        EXPECT_TRUE(experiment == reading.lesson->experiment)
            << path.toStdString() << "\n" << ExperimentText(experiment);
        EXPECT_EQ(parsed.options.picture.teachingView, reading.lesson->picture.teachingView);
        EXPECT_EQ(parsed.options.picture.parts, reading.lesson->picture.parts);
    }
}

// The command line's options override the lesson's, one by one; --potential replaces the
// lesson's potential as a whole and --steps its length; they are checked as usual.
TEST(BatchCommandLineTest, TheCommandLineOverridesALesson)
{
    const QString tunnelling = LessonPath("01-tunnelling.tavon-lesson");
    const Parsed lower = Parse({"--lesson", tunnelling, "--strength", "0.8", "--report"});
    ASSERT_EQ(lower.outcome, CBatchCommandLine::Outcome::Run) << lower.error;
    EXPECT_EQ(lower.options.strength, 0.8);
    EXPECT_EQ(lower.options.points, 2000);               // the lesson's
    EXPECT_EQ(lower.options.physics.absorbingWidth, 0.1);  // the lesson's
    // Neither --time nor --steps was given, so the lesson's automatic length stays.
    EXPECT_TRUE(lower.options.timeAuto);

    const Parsed other = Parse({"--lesson", tunnelling, "--potential", "oscillator", "--steps", "5",
                                "--report"});
    ASSERT_EQ(other.outcome, CBatchCommandLine::Outcome::Run) << other.error;
    EXPECT_EQ(other.options.potential, PresetKind::Oscillator);
    EXPECT_EQ(other.options.points, 400);      // the oscillator's, not the lesson's 2000
    EXPECT_EQ(other.options.strength, 10.0);
    EXPECT_EQ(other.options.steps, 5);
    // Steps beside a --time on one command line are refused, but here they simply replace the
    // length that came from the lesson.
    EXPECT_FALSE(other.options.timeAuto);

    // The range in the message is the barrier's, which shows that a value from the command line is
    // checked against the potential the lesson chose.
    const Parsed wrong = Parse({"--lesson", tunnelling, "--strength", "60", "--report"});
    EXPECT_EQ(wrong.outcome, CBatchCommandLine::Outcome::Error);
    EXPECT_NE(wrong.error.find("--strength must be a number from -10 to 10, not '60'"), std::string::npos)
        << wrong.error;
}

TEST(BatchCommandLineTest, AnUnreadableLessonNamesItsFileAndLine)
{
    TempDirectory directory;
    const std::filesystem::path bad = directory.Path() / "bad.tavon-lesson";
    std::ofstream(bad, std::ios::binary) << "tavon-lesson 1\nspeed fast\ntavon-experiment 1\n";
    const Parsed parsed = Parse({"--lesson", QString::fromStdString(bad.string()), "--report"});
    EXPECT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Error);
    // Searched for and not compared whole, because the message also carries the scratch
    // directory's path, which is not fixed.
    EXPECT_NE(parsed.error.find("bad.tavon-lesson: line 2: speed must be"), std::string::npos) << parsed.error;
    const Parsed missing = Parse({"--lesson", "/nonexistent/a.tavon-lesson", "--report"});
    EXPECT_NE(missing.error.find("cannot be opened: No such file or directory"), std::string::npos)
        << missing.error;
    // A sweep stands for many experiments while a lesson holds one, so the two options are refused
    // together.
    const Parsed sweep = Parse({"--potential", "barrier", "--sweep", "strength=0:1:0.5",
                                "--save-lesson", "a.tavon-lesson"});
    EXPECT_NE(sweep.error.find("--save-lesson applies to single runs"), std::string::npos) << sweep.error;
}
