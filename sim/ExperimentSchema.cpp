// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExperimentSchema.h"

#include "Boundary.h"
#include "ExperimentFieldHelp.h"

#include "io/KeyValueText.h"
#include "io/NativeBytes.h"
#include "io/NumberGrammar.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

using Text = std::optional<std::string>;
using Problem = std::optional<std::string>;
using Limits = std::optional<RealLimits>;
using Words = std::vector<std::string>;

// The longest name of a potential's file an experiment keeps, as the system's longest path.
constexpr std::size_t kLongestName = 4096;

// Describes the experiment's fields in one table, so that code handling them can go through the
// rows instead of naming each field. A row holds the field's key and kind, a writer that gives its
// text, a test for the default, a reader, its limits, its allowed words and its help. Writers
// return none when there is nothing to write; readers return none on success and otherwise the
// problem. Readers check the form of a text, and ranges are left to ExperimentProblem. The order
// of reading matters: the potential resets the points, strength and time step, so it has to be
// read before them.
const Preset& PresetOf(const Experiment& e)
{
    return PresetFor(e.preset);
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Returns the optional type although it always has a text, so that it fits the table's writers
// directly.
Text Number(double value)
{
    return FormatRoundTrip(value);
}

// An unset value gives no text, which keeps "not given" apart from a number that happens to equal
// the default.
Text OptionalNumber(const std::optional<double>& value)
{
    return value ? Number(*value) : std::nullopt;
}

// A real value read into its place, or what the text is instead.
Problem ReadReal(std::string_view key, std::string_view text, double& value)
{
    // The value is replaced only after the text has been read, so a failed read leaves the old one
    // in place. A number out of range is accepted here.
    const auto read = RealOfText(text);
    if (!read)
        return std::string(key) + " must be a number, not " + Quoted(text);
    value = *read;
    return std::nullopt;
}

Problem ReadOptionalReal(std::string_view key, std::string_view text, std::optional<double>& value)
{
    // Read into a local first: a bad text must leave the optional as it was, not set to 0.
    double read = 0.0;
    auto problem = ReadReal(key, text, read);
    if (!problem)
        value = read;
    return problem;
}

// One of two words, the first the default.
Problem ReadWord(std::string_view key, std::string_view text, std::string_view first,
                 std::string_view second, bool& isFirst)
{
    // The match is exact, capitals included. On a problem isFirst keeps what the caller put there.
    if (text != first && text != second)
        return std::string(key) + " must be " + std::string(first) + " or " + std::string(second) +
               ", not " + Quoted(text);
    isFirst = text == first;
    return std::nullopt;
}

// A name on one line of UTF-8 text: backslashes and line ends escaped, and every other byte
// that is no printable UTF-8 (a file name's code-page byte, a control character) as \xNN.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    // This has to come after the loop. Run first, it would write a byte as \xFF and the loop would
    // then double that backslash, so the reader would get four characters back instead of one
    // byte.
    return EscapeNativeBytes(out);
}

// The inverse of Escaped. None for a backslash at the end, for an unknown letter after one, and
// for \x without two hexadecimal digits.
std::optional<std::string> Unescaped(std::string_view text)
{
    const auto hex = [](char c) {
        // Capital digits only, so \xFF is read and \xff is refused; -1 marks a character that is
        // no digit.
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps from the backslash to the letter after it; at the end of the text there is none.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x':
            // Here i is at the x, so both digits exist only if i + 2 is still inside the text. The
            // length is tested first, which keeps the two lookups in bounds: for \x4 alone, i = 1
            // and i + 2 = 3 equals the size, so it is refused.
            if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
                return std::nullopt;
            // The first digit counts sixteens: \x41 gives 4 x 16 + 1 = 65, and the largest, \xFF,
            // gives 255, which still fits one byte.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Moves to the second digit; the loop's own step then passes it.
            i += 2;
            break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The potential sets the others' defaults: its J (a drawing's or a file's, the samples'
// count), strength and time step.
Problem ReadPotential(Experiment& e, std::string_view text)
{
    // An unknown name returns before anything is changed.
    const Preset* preset = PresetNamed(text);
    if (preset == nullptr)
        return "no potential is named " + Quoted(text);
    e.preset = preset->kind;
    // Without a grid the count comes from the samples already in the experiment, so they must be
    // in place before this is read; with none yet the result is 0.
    e.points = preset->takesGrid ? preset->defaults.points : static_cast<int>(e.samples.size());
    // This and the next line overwrite whatever was read before. A strength given ahead of the
    // potential would be lost.
    e.strength = preset->defaults.strength;
    e.timeStep = preset->defaults.timeStep;
    return std::nullopt;
}

Problem ReadPoints(Experiment& e, std::string_view text)
{
    const auto value = WholeOfText(text);
    // The bounds keep the cast to int below from changing the number. They are much wider than the
    // limits a grid or a file has, which PotentialProblem applies.
    if (!value || *value < 0 || *value > INT32_MAX)
        return "points must be a whole number, not " + Quoted(text);
    e.points = static_cast<int>(*value);
    return std::nullopt;
}

Problem ReadPotentialName(Experiment& e, std::string_view text)
{
    // A text in the written form has no bytes left to escape, so escaping it again must change
    // nothing. A difference means a raw control character or a byte that is not UTF-8.
    if (EscapeNativeBytes(std::string(text)) != text)
        return "potential-name is not UTF-8 text without control characters (other bytes are "
               "written \\xNN)";
    const auto name = Unescaped(text);
    if (!name)
        return "potential-name has a backslash that escapes nothing";
    // The length is that of the name itself, not of its escaped text: a name of 4096 backslashes
    // passes although it is written with 8192 characters.
    if (name->size() > kLongestName)
        return "potential-name is longer than " + std::to_string(kLongestName) + " bytes";
    // Reached after all three checks, so a refused text leaves the old name.
    e.potentialName = *name;
    return std::nullopt;
}

Problem ReadInitial(Experiment& e, std::string_view text)
{
    const auto state = ParseInitialState(std::string(text));
    if (!state)
        return "initial must be packet, state:n or superposition:n,m, or "
               "superposition:n1:c1,n2:c2,... with complex weights, not " +
               Quoted(text);
    // The parsed state replaces the old one as a whole; nothing of an earlier superposition is
    // kept.
    e.initial = *state;
    return std::nullopt;
}

Problem ReadSteps(Experiment& e, std::string_view text)
{
    const auto value = WholeOfText(text);
    if (!value)
        return "steps must be a whole number, not " + Quoted(text);
    // The whole length is replaced, so a time read earlier is dropped. Of steps and time, the one
    // read last decides.
    e.length = {RunLength::Kind::Steps, *value, 0.0};
    return std::nullopt;
}

Problem ReadTime(Experiment& e, std::string_view text)
{
    // The word is tested before the number, since it would fail as one.
    if (text == "auto") {
        // Auto stores no time; StepsOfTheRun supplies the cap.
        e.length = {RunLength::Kind::Auto, 0, 0.0};
        return std::nullopt;
    }
    const auto value = RealOfText(text);
    if (!value)
        return "time must be a number or auto, not " + Quoted(text);
    e.length = {RunLength::Kind::Time, 0, *value};
    return std::nullopt;
}

// None for a length in steps. The steps row does the opposite, so for any length exactly one of
// the two rows has a text.
Text TimeText(const Experiment& e)
{
    switch (e.length.kind) {
    case RunLength::Kind::Time: return Number(e.length.time);
    case RunLength::Kind::Auto: return "auto";
    case RunLength::Kind::Steps: break;
    }
    return std::nullopt;
}

// Lists the whole table, including presets the batch tool leaves out, unlike
// FieldHelp::PotentialNames, which skips them.
Words PresetNames(std::span<const Scheme>)
{
    Words names;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset)
        names.emplace_back(preset->name);
    return names;
}

// The names come from the schemes handed in, which is why the word lists take them as a parameter
// even where it is ignored.
Words SchemeWords(std::span<const Scheme> schemes)
{
    Words names;
    for (const Scheme& scheme : schemes)
        names.emplace_back(scheme.name);
    return names;
}

Words NoWords(std::span<const Scheme>)
{
    return {};
}

Limits NoLimits(const Experiment&)
{
    return std::nullopt;
}

// Used by the file row: the experiment keeps the values and a name, not the option that named the
// file, so that row has nothing to write and always counts as default.
Text NoText(const Experiment&)
{
    return std::nullopt;
}

// Gives the energy row its default from the struct itself, so a changed initial value there needs
// no change here.
const PhysicsOptions kPacketDefaults;

// clang-format off
const ExperimentField kFields[] = {
    {"potential", FieldType::Word, FieldGroup::Potential, "kind", true, true,
     [](const Experiment& e) -> Text { return std::string(PresetOf(e).name); },
     [](const Experiment&) { return false; }, ReadPotential, NoLimits, PresetNames,
     FieldHelp::Potential},
    {"file", FieldType::Path, FieldGroup::Potential, "PATH", true, false, NoText,
     [](const Experiment&) { return true; }, nullptr, NoLimits, NoWords, FieldHelp::File},
    {"points", FieldType::Whole, FieldGroup::Potential, "J", true, true,
     [](const Experiment& e) -> Text { return std::to_string(e.points); },
     [](const Experiment& e) {
         // Without a grid, or for a drawing, the count is treated as default whatever it is, as it
         // goes with the samples. For the other presets it is compared with the preset's own
         // number.
         return !PresetOf(e).takesGrid || e.preset == PresetKind::Drawn ||
                e.points == PresetOf(e).defaults.points;
     },
     ReadPoints,
     [](const Experiment& e) -> Limits {
         // The limits depend on the experiment's present potential, so they must be asked for
         // again after it changes.
         const IntLimits& limits = PresetOf(e).takesGrid ? kGridPointsLimits : kFileValuesLimits;
         // The limits are ints, which a double holds exactly.
         return RealLimits{double(limits.lowest), double(limits.highest)};
     },
     NoWords, FieldHelp::Points},
    {"boundary", FieldType::Word, FieldGroup::Packet, "fixed|periodic", true, true,
     [](const Experiment& e) -> Text { return e.boundary == BoundaryPeriodic ? "periodic" : "fixed"; },
     [](const Experiment& e) { return e.boundary != BoundaryPeriodic; },
     [](Experiment& e, std::string_view text) {
         // Starts at the default word. If the text is neither word this stays true, so the
         // boundary is set to fixed and the problem is returned with it; the experiment should not
         // be used then.
         bool fixed = true;
         auto problem = ReadWord("boundary", text, "fixed", "periodic", fixed);
         e.boundary = fixed ? BoundaryFixed : BoundaryPeriodic;
         return problem;
     },
     NoLimits, [](std::span<const Scheme>) { return Words{"fixed", "periodic"}; },
     FieldHelp::Boundary},
    {"strength", FieldType::Real, FieldGroup::Potential, "X", true, true,
     [](const Experiment& e) { return Number(e.strength); },
     [](const Experiment& e) { return e.strength == PresetOf(e).defaults.strength; },
     [](Experiment& e, std::string_view text) { return ReadReal("strength", text, e.strength); },
     [](const Experiment& e) { return PresetOf(e).strength; }, NoWords, FieldHelp::Strength},
    {"time-step", FieldType::Real, FieldGroup::Potential, "DT", true, true,
     [](const Experiment& e) { return Number(e.timeStep); },
     [](const Experiment& e) { return e.timeStep == PresetOf(e).defaults.timeStep; },
     [](Experiment& e, std::string_view text) { return ReadReal("time-step", text, e.timeStep); },
     [](const Experiment&) -> Limits { return kTimeStepLimits; }, NoWords, FieldHelp::TimeStep},
    {"barrier-width", FieldType::Real, FieldGroup::Potential, "W", true, true,
     [](const Experiment& e) { return OptionalNumber(e.barrier.width); },
     [](const Experiment& e) { return !e.barrier.width; },
     [](Experiment& e, std::string_view text) {
         return ReadOptionalReal("barrier-width", text, e.barrier.width);
     },
     [](const Experiment&) -> Limits { return kBarrierWidthLimits; }, NoWords,
     FieldHelp::BarrierWidth},
    {"barrier-position", FieldType::Real, FieldGroup::Potential, "X", true, true,
     [](const Experiment& e) { return OptionalNumber(e.barrier.position); },
     [](const Experiment& e) { return !e.barrier.position; },
     [](Experiment& e, std::string_view text) {
         return ReadOptionalReal("barrier-position", text, e.barrier.position);
     },
     [](const Experiment&) -> Limits { return kBarrierPositionLimits; }, NoWords,
     FieldHelp::BarrierPosition},
    {"start", FieldType::Real, FieldGroup::Potential, "X0", true, true,
     [](const Experiment& e) { return OptionalNumber(e.physics.start); },
     [](const Experiment& e) {
         // Unset and set to the preset's own start both count as default. The same number may
         // therefore be a default for one preset and not for another.
         return !e.physics.start || *e.physics.start == PresetOf(e).defaults.start;
     },
     [](Experiment& e, std::string_view text) {
         return ReadOptionalReal("start", text, e.physics.start);
     },
     [](const Experiment&) -> Limits { return kStartPointLimits; }, NoWords, FieldHelp::Start},
    {"energy", FieldType::Real, FieldGroup::Packet, "E", true, true,
     [](const Experiment& e) { return Number(e.physics.energy); },
     [](const Experiment& e) { return e.physics.energy == kPacketDefaults.energy; },
     [](Experiment& e, std::string_view text) { return ReadReal("energy", text, e.physics.energy); },
     [](const Experiment&) -> Limits { return kPacketEnergyLimits; }, NoWords, FieldHelp::Energy},
    {"width", FieldType::Real, FieldGroup::Packet, "S", true, true,
     [](const Experiment& e) { return OptionalNumber(e.physics.width); },
     [](const Experiment& e) { return !e.physics.width; },
     [](Experiment& e, std::string_view text) {
         return ReadOptionalReal("width", text, e.physics.width);
     },
     [](const Experiment&) -> Limits { return kPacketWidthLimits; }, NoWords, FieldHelp::Width},
    {"direction", FieldType::Word, FieldGroup::Packet, "right|left", true, true,
     [](const Experiment& e) -> Text { return e.physics.direction < 0 ? "left" : "right"; },
     [](const Experiment& e) { return e.physics.direction >= 0; },
     [](Experiment& e, std::string_view text) {
         // As with the boundary, a wrong word leaves the default, right, in the experiment beside
         // the returned problem.
         bool right = true;
         auto problem = ReadWord("direction", text, "right", "left", right);
         // These two values are the ones PacketProblem accepts; the writer above goes by the sign
         // alone.
         e.physics.direction = right ? +1 : -1;
         return problem;
     },
     NoLimits, [](std::span<const Scheme>) { return Words{"right", "left"}; },
     FieldHelp::Direction},
    {"first-step", FieldType::Word, FieldGroup::Packet, "euler|exact", true, true,
     [](const Experiment& e) -> Text {
         return e.physics.firstStep == FirstStep::Exact ? "exact" : "euler";
     },
     [](const Experiment& e) { return e.physics.firstStep != FirstStep::Exact; },
     [](Experiment& e, std::string_view text) {
         // The first word is the default, so this starts true, and a wrong word sets the Euler
         // step while the problem is returned.
         bool euler = true;
         auto problem = ReadWord("first-step", text, "euler", "exact", euler);
         e.physics.firstStep = euler ? FirstStep::Euler : FirstStep::Exact;
         return problem;
     },
     NoLimits, [](std::span<const Scheme>) { return Words{"euler", "exact"}; },
     FieldHelp::FirstStep},
    {"absorb", FieldType::Real, FieldGroup::Packet, "W", true, true,
     [](const Experiment& e) { return Number(e.physics.absorbingWidth); },
     [](const Experiment& e) { return e.physics.absorbingWidth == 0.0; },
     [](Experiment& e, std::string_view text) {
         return ReadReal("absorb", text, e.physics.absorbingWidth);
     },
     [](const Experiment&) -> Limits { return kAbsorbingWidthLimits; }, NoWords,
     FieldHelp::Absorb},
    {"initial", FieldType::Text, FieldGroup::Packet, "packet|state:n|superposition:n,m", true,
     true, [](const Experiment& e) -> Text { return InitialStateText(e.initial); },
     [](const Experiment& e) { return e.initial.IsPacket(); }, ReadInitial, NoLimits, NoWords,
     FieldHelp::Initial},
    {"method", FieldType::Word, FieldGroup::Packet, "scheme", true, true,
     [](const Experiment& e) -> Text { return e.scheme; },
     [](const Experiment& e) { return e.scheme == Experiment{}.scheme; },
     [](Experiment& e, std::string_view text) -> Problem {
         // A reader is given no schemes, so an unknown name is stored as it is and RunProblem
         // refuses it later.
         e.scheme = std::string(text);  // the table's to check
         return std::nullopt;
     },
     NoLimits, SchemeWords, FieldHelp::Method},
    {"steps", FieldType::Whole, FieldGroup::Length, "N", true, true,
     [](const Experiment& e) -> Text {
         // Both branches need the same type, hence the explicit Text around the number.
         return e.length.kind == RunLength::Kind::Steps ? Text(std::to_string(e.length.steps))
                                                        : std::nullopt;
     },
     [](const Experiment& e) {
         // A length in time also counts as default here, because the time row carries it. So 0
         // steps leaves both rows at their default, 50 steps marks only this one, and auto marks
         // only the time row.
         return e.length.kind != RunLength::Kind::Steps || e.length.steps == 0;
     },
     ReadSteps,
     [](const Experiment&) -> Limits { return RealLimits{0.0, double(INT64_MAX)}; }, NoWords,
     FieldHelp::Steps},
    {"time", FieldType::RealOrAuto, FieldGroup::Length, "T", true, true, TimeText,
     [](const Experiment& e) { return e.length.kind == RunLength::Kind::Steps; }, ReadTime,
     [](const Experiment&) -> Limits { return kRunTimeLimits; }, NoWords, FieldHelp::Time},
    {"potential-name", FieldType::Text, FieldGroup::Potential, "NAME", false, true,
     [](const Experiment& e) { return e.potentialName.empty() ? Text() : Escaped(e.potentialName); },
     [](const Experiment& e) { return e.potentialName.empty(); }, ReadPotentialName, NoLimits,
     NoWords, FieldHelp::PotentialName},
    // The count; the experiment's text writes the values on the lines that follow.
    {"samples", FieldType::Whole, FieldGroup::Potential, "N", false, true,
     [](const Experiment& e) {
         // An experiment without samples has no text here, rather than a count of 0.
         return e.samples.empty() ? Text() : Text(std::to_string(e.samples.size()));
     },
     [](const Experiment& e) { return e.samples.empty(); }, nullptr,
     [](const Experiment&) -> Limits {
         // The lowest is 0 because most potentials carry no samples; the stricter lower limit for
         // a file is applied by PotentialProblem.
         return RealLimits{0.0, double(kFileValuesLimits.highest)};
     },
     NoWords, FieldHelp::Samples},
};
// clang-format on

}  // namespace

// The span looks into a static array, so it and pointers to its rows remain valid while the
// program runs. Its order is the order of the rows.
std::span<const ExperimentField> ExperimentFields()
{
    return kFields;
}

// Compares the whole key exactly, with no abbreviations and no other capitals.
const ExperimentField* ExperimentFieldNamed(std::string_view key)
{
    const auto found = std::find_if(std::begin(kFields), std::end(kFields),
                                    [&](const ExperimentField& field) { return field.key == key; });
    // Null for an unknown key, so the result must be tested before use; otherwise it points at the
    // row in the table, not at a copy.
    return found == std::end(kFields) ? nullptr : found;
}
