// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Experiment.h"
#include "sim/InputLimits.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The lesson panel's sliders, one row each, for every front end: what a slider changes in the
// experiment, what range of it the experiment accepts, and the range a lesson shows when its
// file sets none, made from the lesson's own experiment so that it suits the lesson (lesson 1's
// barrier of 1.2 on 0 to 2.4, not on -10 to 10).
struct SliderRange
{
    double from = 0.0;
    double to = 0.0;
    bool operator==(const SliderRange&) const = default;
};

struct LessonSlider
{
    std::string_view name;  // as the lesson file and tavon-batch's option name it: "energy"
    bool (*applies)(const Experiment&);
    double (*value)(const Experiment&);
    void (*set)(Experiment&, double);
    // What the experiment accepts, for the range a file sets.
    RealLimits (*limits)(const Experiment&);
    // The range shown when the lesson's file sets none.
    SliderRange (*suited)(const Experiment&);
};

std::span<const LessonSlider> LessonSliders();
const LessonSlider* LessonSliderNamed(std::string_view name);

// A slider's steps: a round step (1, 2 or 5 times a power of ten) of at most a two-hundredth
// of the range, so that a pixel of the slider moves the value by a readable amount and an
// arrow key by a fine one; the range's ends are multiples of it.
double SliderStep(const SliderRange& range);

// The range a slider shows for a lesson: its file's, else the one suited to its experiment.
SliderRange RangeOf(const LessonSlider& slider, const std::map<std::string, SliderRange>& given,
                    const Experiment& experiment);

// "FROM TO", as a lesson file writes a range; none for other text.
std::optional<SliderRange> ReadSliderRange(std::string_view text);
std::string SliderRangeText(const SliderRange& range);
