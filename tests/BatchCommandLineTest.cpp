// SPDX-License-Identifier: GPL-3.0-or-later
// tavon-batch's command line read without a process: what the options make of an experiment
// and a picture, and the messages of the options whose rows come from the tables.
#include "cli/BatchCommandLine.h"
#include "cli/BatchSetUp.h"

#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed
{
    CBatchCommandLine::Outcome outcome;
    BatchOptions options;
    std::string error;
};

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
    EXPECT_EQ(experiment.StepsOfTheRun(ProgramSchemes()), parsed.options.steps);
    const ExperimentReading reading = ReadExperiment(ExperimentText(experiment), ProgramSchemes());
    ASSERT_TRUE(reading.experiment) << reading.problem;
    EXPECT_TRUE(*reading.experiment == experiment);

    const Parsed defaults = Parse({"--potential", "oscillator", "--report"});
    ASSERT_EQ(defaults.outcome, CBatchCommandLine::Outcome::Run) << defaults.error;
    EXPECT_TRUE(BatchExperiment(defaults.options) ==
                Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
}

// --method names the scheme; with a scheme other than the leapfrog a preset takes a chosen
// --time-step (its steps reach --time by the one-level clock n dt), while the leapfrog keeps
// the table's step and refuses one, as it always has.
TEST(BatchCommandLineTest, AMethodOtherThanTheLeapfrogLetsAPresetTakeATimeStep)
{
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
    EXPECT_EQ(BatchExperiment(table.options).TimeStep(),
              Experiment::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed).TimeStep());

    const struct
    {
        QStringList arguments;
        std::string error;
    } refused[] = {
        {{"--potential", "barrier", "--time-step", "2e-6", "--report"},
         "--time-step applies to --potential file only"},
        {{"--potential", "barrier", "--method", "euler", "--report"},
         "--method must be leapfrog, split-operator or crank-nicolson, not 'euler'"},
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
    PictureOptions expected;
    expected.teachingView = true;
    expected.Show(TeachingPart::PhaseColours, true);
    expected.Show(TeachingPart::EnergyLevels, true);
    expected.width = 640;
    expected.height = 480;
    EXPECT_TRUE(parsed.options.picture == expected);

    for (const TeachingPartRow& row : TeachingPartRows()) {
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
