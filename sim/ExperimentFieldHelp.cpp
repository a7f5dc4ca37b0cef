// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExperimentFieldHelp.h"

#include "PhysicsOptions.h"

#include "io/NumberGrammar.h"

#include <algorithm>

namespace FieldHelp {

namespace {

// Puts together the help sentences of the experiment's fields, so that names, ranges and many
// defaults come from the same tables the program works with. PresetTexts picks presets and makes a
// text of each, Joined strings the texts together, and the Range functions write the limits. One
// function for each field then sets these pieces into fixed wording. They share one signature, so
// the field table can hold them side by side; Method is the one that reads the schemes. Numbers
// typed into the wording do not follow the tables and must be changed by hand.
std::string Number(double value)
{
    return FormatRoundTrip(value);
}

std::string NameOf(const Preset& preset)
{
    return std::string(preset.name);
}

const PresetValues& Defaults(PresetKind kind)
{
    return PresetFor(kind).defaults;
}

// The presets' own start points, each with the presets that have it: "0.5 a, 0.25 b and c".
std::string StartDefaults()
{
    std::vector<std::string> groups;
    // The start points that already have a group. Exact comparison is enough, as equal defaults
    // are the same number in the table.
    std::vector<double> starts;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset) {
        const double start = preset->defaults.start;
        // A start point is written at its first preset, and later presets that share it are
        // skipped. With a, b and c at 0.5, 0.25 and 0.5, the pass at a writes "0.5 a and c", b
        // adds "0.25 b" and c adds nothing.
        if (!preset->inBatch || std::find(starts.begin(), starts.end(), start) != starts.end())
            continue;
        starts.push_back(start);
        // This second walk of the table gathers all presets with this start. It leaves out the
        // same ones as the loop, so a group has at least the present preset.
        groups.push_back(
            Number(start) + " " +
            Joined(
                PresetTexts([start](const Preset& p) { return p.defaults.start == start; }, NameOf),
                ", ", " and "));
    }
    // The groups contain "and" themselves, so a comma also stands before the last one.
    return Joined(groups, ", ", ", ");
}

}  // namespace

// An empty list gives an empty text and a single item stands alone.
std::string Joined(const std::vector<std::string>& items, const std::string& separator,
                   const std::string& last)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A separator goes before each item but the first, and the final gap takes the other word.
        // For a, b, c that is ", " at i = 1 and " and " at i = 2; for two items the one gap is
        // already the final one.
        if (i > 0)
            joined += i + 1 == items.size() ? last : separator;
        joined += items[i];
    }
    return joined;
}

// Presets outside the batch tool are dropped before keep is asked. The order is the table's, so
// two calls with the same filter give lists that match item by item.
std::vector<std::string> PresetTexts(const std::function<bool(const Preset&)>& keep,
                                     const std::function<std::string(const Preset&)>& text)
{
    std::vector<std::string> texts;
    for (const Preset* preset = BeginPresets(); preset != EndPresets(); ++preset) {
        if (preset->inBatch && keep(*preset))
            texts.push_back(text(*preset));
    }
    return texts;
}

std::string PotentialNames(const std::string& separator, const std::string& last)
{
    return Joined(PresetTexts([](const Preset&) { return true; }, NameOf), separator, last);
}

// The article is put on each name before joining, so the result can stand in the middle of a
// sentence.
std::string GridPresetNames()
{
    return Joined(PresetTexts([](const Preset& p) { return p.takesGrid; },
                              [](const Preset& p) { return "the " + NameOf(p); }),
                  ", ", " and ");
}

std::string ValuePresetNames()
{
    return Joined(PresetTexts([](const Preset& p) { return !p.takesGrid; }, NameOf), ", ", " or ");
}

std::string Range(const IntLimits& limits)
{
    return std::to_string(limits.lowest) + ".." + std::to_string(limits.highest);
}

// The dots do not show whether the lowest value itself is allowed; RangeInWords does.
std::string Range(const RealLimits& limits)
{
    return Number(limits.lowest) + ".." + Number(limits.highest);
}

std::string RangeInWords(const RealLimits& limits)
{
    return limits.lowestExcluded
               ? "above " + Number(limits.lowest) + " and at most " + Number(limits.highest)
               : Number(limits.lowest) + " to " + Number(limits.highest);
}

std::string Potential(std::span<const Scheme>)
{
    return "The potential: " + PotentialNames(", ", " or ") + " (required).";
}

// The names and the defaults are two lists made with the same filter, so the first default belongs
// to the first name and so on. Changing one filter without the other would pair them wrongly.
std::string Points(std::span<const Scheme>)
{
    return "Grid points J of " + GridPresetNames() + ", " + Range(kGridPointsLimits) +
           " (defaults " +
           Joined(PresetTexts([](const Preset& p) { return p.takesGrid; },
                              [](const Preset& p) { return std::to_string(p.defaults.points); }),
                  ", ", " and ") +
           ").";
}

// Each preset's part has a comma of its own, so ", or " separates all of them, not just the last.
std::string Strength(std::span<const Scheme>)
{
    return "In energy units: " +
           Joined(PresetTexts([](const Preset& p) { return p.strength.has_value(); },
                              [](const Preset& p) {
                                  // Reading the limits here relies on the filter above, which
                                  // keeps presets that have a strength.
                                  return std::string(p.strengthHelp) + ", " + Range(*p.strength) +
                                         " (default " + Number(p.defaults.strength) + ")";
                              }),
                  ", or ", ", or ") +
           ".";
}

// The number follows BarrierShape's constant, but "J/100 points" is typed text, as "J/2" is in
// BarrierPosition; a changed constant needs its words changed too.
std::string BarrierWidth(std::span<const Scheme>)
{
    return "The barrier's width, box units, " + Range(kBarrierWidthLimits) +
           " (default: J/100 points, " + Number(BarrierShape::kDefaultWidth) + ").";
}

std::string BarrierPosition(std::span<const Scheme>)
{
    return "Where the barrier begins, box units, " + Range(kBarrierPositionLimits) +
           " (default: the point J/2, " + Number(BarrierShape::kDefaultPosition) + ").";
}

// The two words must be the ones the field's reader accepts in ExperimentSchema.cpp. The same goes
// for Direction and FirstStep.
std::string Boundary(std::span<const Scheme>)
{
    return "Boundary condition: fixed (psi = 0 at the walls) or periodic (default fixed).";
}

std::string File(std::span<const Scheme>)
{
    return "Potential file: whitespace-separated numbers, one per grid point, in energy units "
           "(required with --potential file); - reads standard input.";
}

std::string TimeStep(std::span<const Scheme>)
{
    return "Time step of file potentials, " + Range(kTimeStepLimits) + " (default " +
           Number(Defaults(PresetKind::File).timeStep) + ").";
}

std::string Start(std::span<const Scheme>)
{
    return "Start point of the packet, " + Range(kStartPointLimits) + " (defaults " +
           StartDefaults() + ").";
}

// The default is read from a freshly made PhysicsOptions, while the factor 566 is typed text.
std::string Energy(std::span<const Scheme>)
{
    return "The packet's mean kinetic energy E, energy units, " +
           RangeInWords(kPacketEnergyLimits) + " (default " + Number(PhysicsOptions{}.energy) +
           "): the wave number is 566 sqrt(E).";
}

std::string Width(std::span<const Scheme>)
{
    return "The standard deviation of |psi(x, 0)|^2, box units, " + Range(kPacketWidthLimits) +
           " (default: the original packet's, about 0.0354).";
}

std::string Direction(std::span<const Scheme>)
{
    return "Where the packet moves: right or left (default right).";
}

std::string FirstStep(std::span<const Scheme>)
{
    return "How the leapfrog's second level is made: euler (the original step without the "
           "potential, the default) or exact (the scheme's own one-step propagator, so that no "
           "second mode is excited and Sum |psi|^2 stays constant).";
}

// Needs at least one scheme, because the first is named as the default. That first one must also
// be the scheme a new Experiment starts with, "leapfrog".
std::string Method(std::span<const Scheme> schemes)
{
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    for (const Scheme& scheme : schemes) {
        names.emplace_back(scheme.name);
        descriptions.push_back(std::string(scheme.name) + ": " + std::string(scheme.help));
    }
    // The descriptions are joined with semicolons, so commas within a scheme's help do not blur
    // where the next begins.
    return "The time-stepping scheme: " + Joined(names, ", ", " or ") + " (default " +
           names.front() + "). " + Joined(descriptions, "; ", "; ") +
           ". The schemes after the first keep one level (n steps reach t = n dt) and take "
           "--time-step for the presets too (default: the step table's).";
}

std::string Absorb(std::span<const Scheme>)
{
    return "Absorbing layers of width W, box units, at both ends, " + Range(kAbsorbingWidthLimits) +
           " (default 0: none).";
}

std::string Steps(std::span<const Scheme>)
{
    return "Steps of the scheme after the set-up, 0 or more (default 0).";
}

// The two clocks can differ by a step. For dt = 0.3 and T = 1 the leapfrog needs n = 3, as (1 + 3)
// 0.3 = 1.2, and the others n = 4, as 4 x 0.3 = 1.2.
std::string Time(std::span<const Scheme>)
{
    return "Run until the time t reaches T, box time units, " + RangeInWords(kRunTimeLimits) +
           ": the fewest steps n that reach T by the scheme's clock ((1 + n) dt >= T for the "
           "leapfrog, n dt >= T for the others), for each value of a sweep whatever its dt "
           "(instead of --steps). auto: until less than " +
           Number(kSettledInTheBox) +
           " of the packet is left in the box, between the absorbing layers or in them, so that "
           "T and R can change by no more (needs --absorb), at most to t = " +
           Number(kRunTimeLimits.highest) + ".";
}

std::string Initial(std::span<const Scheme>)
{
    return "Start from the Gaussian packet (packet, the default), the grid's stationary state n "
           "(state:n, from 0), the superposition of the states n and m with equal weights "
           "(superposition:n,m), or the normalised superposition of states with complex weights "
           "(superposition:n1:c1,n2:c2,..., as superposition:0:1,1:0.5i,3:-0.2 or 2:1+0.5i).";
}

// Describes the escaped form that the field's writer and reader use; the backslashes are doubled
// once more for the C++ literal.
std::string PotentialName(std::span<const Scheme>)
{
    return "Where the samples came from (a file's path), if anywhere; backslashes, line ends and "
           "bytes that are no printable UTF-8 escaped (\\\\, \\n, \\r, \\xNN).";
}

std::string Samples(std::span<const Scheme>)
{
    return "The potential of a drawing or a file: the count of its values, then one value a "
           "line, energy units.";
}

}  // namespace FieldHelp
