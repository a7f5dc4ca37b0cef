// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonSliders.h"

#include "io/KeyValueText.h"
#include "io/NumberGrammar.h"
#include "sim/Preset.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Describes the lesson panel's sliders in one table of functions, and works out the range and step
// each one shows. LessonSliders and LessonSliderNamed give access to the rows; RangeOf takes the
// lesson's own range or asks the row for a suited one, which it trims to the experiment's limits
// and rounds with SliderStep. ReadSliderRange and SliderRangeText convert a range from and to its
// text.
bool IsBarrier(const Experiment& e)
{
    return e.preset == PresetKind::Barrier;
}

// From 0 to twice the larger of the value and the packet's energy: the value at the middle,
// and the energy where a barrier's height matters.
SliderRange UpToTwice(double value, double energy)
{
    return {0.0, 2.0 * std::max(std::fabs(value), energy)};
}

RealLimits StrengthLimits(const Experiment& e)
{
    // A preset without a strength gets the limits 0 to 0.
    return PresetFor(e.preset).strength.value_or(RealLimits{0.0, 0.0});
}

// Each row gives name, applies, value, set, limits and suited, in that order. LessonText writes
// the sliders in the order of the rows.
constexpr LessonSlider kSliders[] = {
    {"energy", [](const Experiment& e) { return e.initial.IsPacket(); },
     [](const Experiment& e) { return e.physics.energy; },
     [](Experiment& e, double v) { e.physics.energy = v; },
     [](const Experiment&) { return kPacketEnergyLimits; },
     [](const Experiment& e) { return SliderRange{0.1 * e.physics.energy, 3.0 * e.physics.energy}; }},
    {"strength", [](const Experiment& e) { return IsBarrier(e) || e.preset == PresetKind::Oscillator; },
     [](const Experiment& e) { return e.strength; },
     [](Experiment& e, double v) { e.strength = v; }, StrengthLimits,
     [](const Experiment& e) { return UpToTwice(e.strength, IsBarrier(e) ? e.physics.energy : 0.0); }},
    {"barrier-width", IsBarrier, [](const Experiment& e) { return e.barrier.Width(); },
     [](Experiment& e, double v) { e.barrier.width = v; },
     [](const Experiment&) { return kBarrierWidthLimits; },
     [](const Experiment&) { return SliderRange{kBarrierWidthLimits.lowest, 0.05}; }},
    {"barrier-position", IsBarrier, [](const Experiment& e) { return e.barrier.Position(); },
     [](Experiment& e, double v) { e.barrier.position = v; },
     [](const Experiment&) { return kBarrierPositionLimits; },
     [](const Experiment&) { return SliderRange{0.3, 0.8}; }},
};

}  // namespace

std::span<const LessonSlider> LessonSliders()
{
    return kSliders;
}

const LessonSlider* LessonSliderNamed(std::string_view name)
{
    const auto found = std::find_if(std::begin(kSliders), std::end(kSliders),
                                    [&](const LessonSlider& slider) { return slider.name == name; });
    // The pointer leads into the static table, so it stays valid and the caller does not own it.
    return found == std::end(kSliders) ? nullptr : found;
}

double SliderStep(const SliderRange& range)
{
    const double most = (range.to - range.from) / 200.0;
    // An empty range has no logarithm to build a step from; written this way the test catches NaN
    // too.
    if (!(most > 0.0) || !std::isfinite(most))
        return 1.0;
    // For 0.3 to 0.8, most is 0.0025 and power 0.001; 0.005 is too large, so the step is 0.002.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double mantissa : {5.0, 2.0, 1.0}) {
        if (mantissa * power <= most)
            return mantissa * power;
    }
    // Reached only if rounding in pow or log10 leaves power a little above most.
    return power;
}

SliderRange RangeOf(const LessonSlider& slider, const std::map<std::string, SliderRange>& given,
                    const Experiment& experiment)
{
    const auto found = given.find(std::string(slider.name));
    SliderRange range = found != given.end() ? found->second : slider.suited(experiment);
    // A range from the file is shown exactly as given, without trimming or rounding.
    if (found == given.end()) {
        // A suited range within what the experiment accepts, its ends on its steps.
        const RealLimits limits = slider.limits(experiment);
        range.from = std::max(range.from, limits.lowest);
        range.to = std::min(range.to, limits.highest);
        const double step = SliderStep(range);
        // The ends move inwards to whole steps. The 1e-9 keeps an end that is already on a step:
        // 2.4 / 0.01 may come out just under 240, and floor alone would lose a step.
        range.from = std::ceil(range.from / step - 1e-9) * step;
        range.to = std::floor(range.to / step + 1e-9) * step;
        // A limit that is itself not allowed cannot be an end, so the range starts one step
        // further in.
        if (limits.lowestExcluded && range.from <= limits.lowest)
            range.from += step;
    }
    return range;
}

std::optional<SliderRange> ReadSliderRange(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto from = RealOfText(text.substr(0, space));
    const auto to = RealOfText(text.substr(space + 1));
    // Refuses equal and reversed ends, and NaN, for which the comparison is false.
    if (!from || !to || !(*from < *to))
        return std::nullopt;
    return SliderRange{*from, *to};
}

std::string SliderRangeText(const SliderRange& range)
{
    return FormatRoundTrip(range.from) + " " + FormatRoundTrip(range.to);
}
