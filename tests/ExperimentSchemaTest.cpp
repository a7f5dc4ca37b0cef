// SPDX-License-Identifier: GPL-3.0-or-later
// The experiment's schema against what reads it: tavon-batch's defaults are the fields'
// defaults (a lesson passes on exactly the fields it changes), the ranges written out as JSON
// are those the options are checked against, and its fields are the experiment text's keys
// in the text's order.
#include "cli/BatchCommandLine.h"
#include "cli/BatchSetUp.h"

#include "TempDirectory.h"

#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"
#include "sim/ExperimentText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>

namespace {

// Runs tavon-batch's command line parser in process and compares the Experiment it yields with the
// field table and with that table's JSON form. Parse turns a list of options into an Experiment,
// and ChangedFields reduces that to the keys no longer at their defaults. The range test reads its
// limits from the JSON and feeds them back as options, so a changed range needs no new number
// here. The last test puts the JSON's field order beside the keys of a written experiment text.
struct Parsed
{
    CBatchCommandLine::Outcome outcome;
    Experiment experiment;
    std::string error;
};

Parsed Parse(const QStringList& arguments)
{
    CBatchCommandLine line;
    // The first entry takes the place of the program's name, as in argv. The added --report goes
    // with every list of arguments, the one that asks for the schema included.
    const auto outcome =
        line.Parse(QStringList{"tavon-batch"} + arguments + QStringList{"--report"});
    // The experiment is built whatever the outcome, so a caller has to look at outcome before it
    // relies on the fields.
    return {outcome, BatchExperiment(line.Options()), line.ErrorText().toStdString()};
}

// The options whose value the experiment changed from tavon-batch's default.
std::set<std::string> ChangedFields(const Experiment& experiment)
{
    std::set<std::string> changed;
    for (const ExperimentField& field : ExperimentFields()) {
        // The potential is passed over because the cases have to name one, and it would otherwise
        // turn up in their sets. isDefault receives the whole experiment rather than one value, so
        // a default can depend on other fields.
        if (field.isOption && field.key != "potential" && !field.isDefault(experiment))
            changed.emplace(field.key);
    }
    return changed;
}

// A flat potential of 300 values.
QString PotentialFile(const TempDirectory& directory)
{
    // 300 is the smallest number of samples an experiment's text accepts, so a shorter file would
    // not do for these tests.
    std::string values;
    for (int i = 0; i < 300; ++i)
        values += "0\n";
    return QString::fromStdString(directory.Write("p.txt", values));
}

// One command line and the exact set of keys it may move from their defaults. --file has no entry
// of its own in any set.
struct ChangeCase
{
    QStringList options;
    std::set<std::string> changed;
};

TEST(ExperimentSchemaTest, EachOptionChangesItsOwnFieldAndNoOther)
{
    TempDirectory directory;
    const QString potentialFile = PotentialFile(directory);
    // The first three rows give a potential alone and are the baseline: nothing counts as changed.
    // Two rows need a pair of options because one depends on the other: a preset takes a time step
    // only with a method other than the leapfrog, and the automatic time needs absorbing layers.
    const ChangeCase cases[] = {
        {{"--potential", "barrier"}, {}},
        {{"--potential", "oscillator"}, {}},
        {{"--potential", "file", "--file", potentialFile}, {}},
        {{"--potential", "barrier", "--points", "800"}, {"points"}},
        {{"--potential", "barrier", "--strength", "1.2"}, {"strength"}},
        {{"--potential", "oscillator", "--strength", "12"}, {"strength"}},
        {{"--potential", "file", "--file", potentialFile, "--time-step", "1e-5"}, {"time-step"}},
        {{"--potential", "barrier", "--barrier-width", "0.02"}, {"barrier-width"}},
        {{"--potential", "barrier", "--barrier-position", "0.6"}, {"barrier-position"}},
        {{"--potential", "barrier", "--start", "0.3"}, {"start"}},
        {{"--potential", "barrier", "--boundary", "periodic"}, {"boundary"}},
        {{"--potential", "barrier", "--energy", "2"}, {"energy"}},
        {{"--potential", "barrier", "--width", "0.05"}, {"width"}},
        {{"--potential", "barrier", "--direction", "left"}, {"direction"}},
        {{"--potential", "barrier", "--first-step", "exact"}, {"first-step"}},
        {{"--potential", "barrier", "--absorb", "0.1"}, {"absorb"}},
        {{"--potential", "oscillator", "--initial", "state:1"}, {"initial"}},
        {{"--potential", "barrier", "--method", "crank-nicolson"}, {"method"}},
        {{"--potential", "barrier", "--method", "split-operator", "--time-step", "1e-6"},
         {"method", "time-step"}},
        {{"--potential", "barrier", "--steps", "5"}, {"steps"}},
        {{"--potential", "barrier", "--time", "0.001"}, {"time"}},
        {{"--potential", "barrier", "--absorb", "0.1", "--time", "auto"}, {"absorb", "time"}},
    };
    for (const ChangeCase& c : cases) {
        const Parsed parsed = Parse(c.options);
        // An assertion that ends the test, since the fields of a refused command line would give a
        // misleading comparison below.
        ASSERT_EQ(parsed.outcome, CBatchCommandLine::Outcome::Run)
            << c.options.join(' ').toStdString() << ": " << parsed.error;
        EXPECT_EQ(ChangedFields(parsed.experiment), c.changed) << c.options.join(' ').toStdString();
    }
}

// A number just past either end of a field's range in the JSON is refused by the option of
// that name, and its ends are taken; the presets' strengths likewise.
TEST(ExperimentSchemaTest, TheJsonRangesAreThoseTheOptionsAreCheckedAgainst)
{
    const auto schema = nlohmann::json::parse(ExperimentSchemaJson(ProgramSchemes()));
    ASSERT_EQ(schema["tavonExperimentSchema"], 1);
    TempDirectory directory;
    const QStringList barrier = {"--potential", "barrier"};
    // The time step is a file's (with the leapfrog, a preset keeps the table's).
    const QStringList file = {"--potential", "file", "--file", PotentialFile(directory)};
    const auto check = [](const QStringList& potential, const std::string& key,
                          const nlohmann::json& limits) {
        const double lowest = limits["lowest"];
        const double highest = limits["highest"];
        const bool excluded = limits["lowestExcluded"];
        const QString option = QString::fromStdString("--" + key);
        const auto run = [&](double value) {
            // Seventeen significant digits bring a double through text unchanged. With fewer, a
            // limit could arrive as a neighbouring value outside the range and be refused.
            return Parse(potential + QStringList{option, QString::number(value, 'g', 17)});
        };
        const Parsed high = run(highest);
        EXPECT_EQ(high.outcome, CBatchCommandLine::Outcome::Run) << key << ": " << high.error;
        // Lies above the range even where highest is 0, and stays whole for the points: 5000 gives
        // 7501, which is refused for its size and not for a fraction.
        EXPECT_EQ(run(highest * 1.5 + 1.0).outcome, CBatchCommandLine::Outcome::Error) << key;
        // An excluded end is itself the value to refuse. Otherwise the value lies a tenth of the
        // range below the end: points from 300 to 5000 give 300 - 470 = -170.
        const Parsed below = run(excluded ? lowest : lowest - (highest - lowest) / 10.0);
        EXPECT_EQ(below.outcome, CBatchCommandLine::Outcome::Error) << key;
        // rfind with position 0 finds a match at the very start or none, so this asks that the
        // message begins with the option's own name. A refusal by some other option would not
        // pass.
        EXPECT_EQ(below.error.rfind(option.toStdString() + " must be", 0), 0u) << below.error;
        if (!excluded) {
            const Parsed low = run(lowest);
            EXPECT_EQ(low.outcome, CBatchCommandLine::Outcome::Run) << key << ": " << low.error;
        }
    };
    int checked = 0;
    for (const auto& field : schema["fields"]) {
        const std::string key = field["key"];
        if (!field["option"] || !field.contains("limits") || key == "steps")
            continue;  // steps: to the end of a 64-bit count
        check(key == "time-step" ? file : barrier, key, field["limits"]);
        ++checked;
    }
    for (const auto& preset : schema["presets"]) {
        // The strength's limits come from the preset, not from the field list, so it is checked
        // once for each preset that has them and is offered in the batch program.
        if (!preset.contains("strength") || !preset["inBatch"])
            continue;
        check({"--potential", QString::fromStdString(preset["name"])}, "strength",
              preset["strength"]);
        ++checked;
    }
    // The loops skip whatever carries no limits, so a schema that lost them would pass without a
    // single check. This floor prevents that.
    EXPECT_GE(checked, 10);
}

TEST(ExperimentSchemaTest, ItsFieldsAreTheExperimentTextsKeysInTheirOrder)
{
    Experiment e =
        Experiment::ForSamples(PresetKind::File, std::vector<double>(300, 0.25), BoundaryFixed);
    e.timeStep = 1e-5;
    e.physics.start = 0.3;
    e.physics.width = 0.05;
    // A text refuses steps and time together, so one experiment can show just one of the two keys.
    // This one shows steps, and time is left out of the expected fields below.
    e.length = {RunLength::Kind::Steps, 7, 0.0};
    e.potentialName = "v.txt";
    std::istringstream text(ExperimentText(e));
    std::vector<std::string> keys;
    std::string line;
    std::getline(text, line);  // the heading
    // The lines after the samples key are bare numbers, so reading stops there. The bound of 40
    // ends the loop early if that key never comes.
    while (std::getline(text, line) && keys.size() < 40) {
        keys.push_back(line.substr(0, line.find(' ')));
        if (keys.back() == "samples")
            break;
    }
    std::vector<std::string> fields;
    const auto schema = nlohmann::json::parse(ExperimentSchemaJson(ProgramSchemes()));
    for (const auto& field : schema["fields"]) {
        const std::string key = field["key"];
        if (field["inText"] && key != "barrier-width" && key != "barrier-position" && key != "time")
            fields.push_back(key);  // a file's experiment has no barrier, and steps, not a time
    }
    // Compares whole sequences: a missing key, an extra one or two in exchanged places all fail.
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(Parse({"--schema"}).outcome, CBatchCommandLine::Outcome::Schema);
}

}  // namespace
