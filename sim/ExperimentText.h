// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Experiment.h"

#include <optional>
#include <string>
#include <string_view>

// An experiment as text, one "key value" per line under the line "tavon-experiment 1"; the
// keys are tavon-batch's option names (potential, points, strength, boundary, time-step,
// barrier-width, barrier-position, start, energy, width, direction, first-step, absorb,
// initial, method, steps or time), then the potential's name and its samples, one per line:
//
//   tavon-experiment 1
//   potential barrier
//   points 500
//   ...
//   samples 3
//   0
//   0.5
//   0
//
// Numbers are written as the shortest decimal that reads back to the same double, so reading
// the text gives the experiment again, bit for bit.
inline constexpr int kExperimentTextVersion = 1;

std::string ExperimentText(const Experiment& experiment);

// What ReadExperiment made of a text: the experiment, or the line (from 1) and what is wrong
// there (line 0: the text as a whole).
struct ExperimentReading
{
    std::optional<Experiment> experiment;
    int line = 0;
    std::string problem;
};

// Reads the text ExperimentText writes. Keys may come in any order; one left out takes the
// value tavon-batch takes without its option (the preset's J and strength, the file's time
// step). An unknown or repeated key, a value out of its range or a version newer than this
// program's is a problem.
ExperimentReading ReadExperiment(std::string_view text, std::span<const Scheme> schemes);
