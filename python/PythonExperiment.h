// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/BatchOptions.h"
#include "io/DoubleArray.h"
#include "sim/Experiment.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// An option as tavon-batch's command line gives it: its name without dashes and its value, none
// for a switch (--theory).
using OptionValue = std::pair<std::string, std::optional<std::string>>;

// An experiment given as tavon-batch's options and read by tavon-batch's own reader, so that
// its names, ranges and messages are the program's. A file potential is read once, when the
// experiment is made.
class CPythonExperiment
{
public:
    // Throws std::invalid_argument with the reader's message (or the file's problem).
    explicit CPythonExperiment(std::vector<OptionValue> options);

    // The options given, in their order.
    const std::vector<OptionValue>& Given() const { return m_given; }
    const BatchOptions& Options() const { return m_options; }
    // The experiment's options and more (outputs, a picture's view); a length (steps or time)
    // among them takes the place of the experiment's own. Throws as the constructor.
    BatchOptions With(const std::vector<OptionValue>& more) const;

    // The experiment as the window and tavon-batch set it up.
    ::Experiment Value() const;
    // The potential file's values; empty for a preset.
    const CDoubleArray& Samples() const { return *m_samples; }

private:
    std::vector<OptionValue> m_given;
    BatchOptions m_options;
    std::shared_ptr<CDoubleArray> m_samples;  // shared by copies: read once
};

// Reads tavon-batch's options; throws std::invalid_argument with the reader's message, its
// options named as the module's keywords.
BatchOptions ReadBatchOptions(const std::vector<OptionValue>& options);

// A message of tavon-batch's in the module's words: each option it names ("--time-step") as
// the keyword that gives it ("time_step").
std::string InKeywords(const std::string& message);
