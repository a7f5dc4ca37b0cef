// SPDX-License-Identifier: GPL-3.0-or-later
// The schema written out as data, for a front end in another language (the web page's).
#include "ExperimentSchema.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Writes the table of fields, the table of presets and the caller's schemes as one indented JSON
// document. ExperimentSchemaJson sets up a single barrier experiment and passes it to FieldJson
// for every field, because ranges and defaults can only be asked of an experiment. Values that
// vary by preset come from PresetJson instead. The objects are ordered_json, so keys appear in the
// order the code gives them.
constexpr int kSchemaVersion = 1;

// These words are part of the output, so a reader of the schema depends on them. A FieldType
// without a case here would come out as an empty string.
const char* TypeName(FieldType type)
{
    switch (type) {
    case FieldType::Word: return "word";
    case FieldType::Whole: return "whole";
    case FieldType::Real: return "real";
    case FieldType::RealOrAuto: return "real-or-auto";
    case FieldType::Text: return "text";
    case FieldType::Path: return "path";
    }
    return "";
}

const char* GroupName(FieldGroup group)
{
    switch (group) {
    case FieldGroup::Potential: return "potential";
    case FieldGroup::Packet: return "packet";
    case FieldGroup::Length: return "length";
    }
    return "";
}

// A bound that is not finite would be written as null, since JSON has no infinity.
ordered_json LimitsJson(const RealLimits& limits)
{
    return {{"lowest", limits.lowest},
            {"highest", limits.highest},
            {"lowestExcluded", limits.lowestExcluded}};
}

// A field's range and default where they are the same for every preset that takes it (the
// barrier's experiment stands for them: the grid's J, a file's time step); the strength's and
// the defaults that are the presets' own follow in their rows.
ordered_json FieldJson(const ExperimentField& field, std::span<const Scheme> schemes,
                       const Experiment& typical)
{
    ordered_json row = {{"key", field.key},
                        {"type", TypeName(field.type)},
                        {"group", GroupName(field.group)},
                        {"valueName", field.valueName},
                        {"option", field.isOption},
                        {"inText", field.inText},
                        {"help", field.help(schemes)}};
    // A field without words gets no "words" key at all, not an empty array.
    if (const auto words = field.words(schemes); !words.empty())
        row["words"] = words;
    // The experiment passed in is a barrier, so its own potential and strength would be shown as
    // if they held for every preset.
    const bool perPreset = field.key == "strength" || field.key == "potential";
    if (!perPreset) {
        if (const auto limits = field.limits(typical))
            row["limits"] = LimitsJson(*limits);
        // Having a text is not enough: the value must also be the one that leaving out the option
        // gives.
        if (const auto text = field.text(typical); text && field.isDefault(typical))
            row["default"] = *text;
    }
    return row;
}

ordered_json PresetJson(const Preset& preset)
{
    ordered_json row = {{"name", preset.name},
                        {"takesGrid", preset.takesGrid},
                        {"takesTimeStep", preset.takesTimeStep},
                        {"inBatch", preset.inBatch},
                        {"defaults",
                         {{"points", preset.defaults.points},
                          {"strength", preset.defaults.strength},
                          {"timeStep", preset.defaults.timeStep},
                          {"start", preset.defaults.start}}}};
    // Without a strength range both keys are absent, while defaults.strength is written
    // regardless.
    if (preset.strength) {
        row["strength"] = LimitsJson(*preset.strength);
        row["strengthHelp"] = preset.strengthHelp;
    }
    return row;
}

}  // namespace

std::string ExperimentSchemaJson(std::span<const Scheme> schemes)
{
    Experiment typical;
    typical.preset = PresetKind::Barrier;
    ordered_json fields = ordered_json::array();
    for (const ExperimentField& field : ExperimentFields())
        fields.push_back(FieldJson(field, schemes, typical));
    ordered_json presets = ordered_json::array();
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset)
        presets.push_back(PresetJson(*preset));
    // Made an array explicitly, so that an empty span gives [] and not null.
    ordered_json schemeRows = ordered_json::array();
    for (const Scheme& scheme : schemes)
        schemeRows.push_back({{"name", scheme.name}, {"help", scheme.help}});
    const ordered_json schema = {{"tavonExperimentSchema", kSchemaVersion},
                                 {"fields", fields},
                                 {"presets", presets},
                                 {"schemes", schemeRows}};
    // dump throws if a string is not valid UTF-8.
    return schema.dump(2) + "\n";
}
