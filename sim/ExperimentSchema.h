// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Experiment.h"
#include "InputLimits.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What kind of value a field takes.
enum class FieldType { Word, Whole, Real, RealOrAuto, Text, Path };

// The part of an experiment a field belongs to: tavon-batch's --potential replaces a lesson's
// potential as a whole, --steps or --time its run's length.
enum class FieldGroup { Potential, Packet, Length };

// One field of an experiment, once for every front end: the experiment's text and the lessons
// read and write it by its key, tavon-batch takes it as --key and Python as the keyword key
// (with underscores), and each of them says what it is with its help and its range. Its
// functions see the whole experiment, since a range or a default may be its preset's.
struct ExperimentField
{
    std::string_view key;
    FieldType type;
    FieldGroup group;
    std::string_view valueName;  // what --help calls the value: "E", "fixed|periodic"
    bool isOption;               // tavon-batch and Python take it
    bool inText;                 // the experiment's text carries it
    // The value as the experiment's text writes it; none where the text leaves it out.
    std::optional<std::string> (*text)(const Experiment&);
    // Whether the experiment has the value tavon-batch takes without the option.
    bool (*isDefault)(const Experiment&);
    // Sets the value from its text; what is wrong with the text when it is no such value (its
    // range is ExperimentProblem's to check).
    std::optional<std::string> (*read)(Experiment&, std::string_view);
    // The range of a number, the experiment's preset's where it depends on it; none where the
    // value has no range or the field does not apply.
    std::optional<RealLimits> (*limits)(const Experiment&);
    // The words a Word takes (method: the schemes' names), the default first.
    std::vector<std::string> (*words)(std::span<const Scheme>);
    // What it is, in English, as tavon-batch's --help says it.
    std::string (*help)(std::span<const Scheme>);
};

// Every field, in the order the experiment's text writes them.
std::span<const ExperimentField> ExperimentFields();
const ExperimentField* ExperimentFieldNamed(std::string_view key);

// The schema as JSON, for a front end in another language: the fields (key, type, group,
// value name, words, range and default where they do not depend on the preset, help), the
// presets (name, strength's range and help, defaults, what they take) and the schemes (name,
// help).
std::string ExperimentSchemaJson(std::span<const Scheme> schemes);
