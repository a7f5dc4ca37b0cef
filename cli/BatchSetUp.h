// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"

#include "ObservablesCsv.h"

#include "io/DoubleArray.h"
#include "sim/Experiment.h"

#include <functional>
#include <span>
#include <string>

class CSimulation;

// Exit statuses of tavon-batch.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFileProblem = 1;
inline constexpr int kExitBadOptions = 2;

// Writes one message on standard error: "tavon-batch: " and the text.
void Say(const std::string& message);

// What reading the options' potential file came to: loaded, perhaps with a warning, or the
// message of a file problem.
struct PotentialLoadText
{
    bool loaded = false;
    std::string message;  // the problem, or the cap's warning (loading went on); may be empty
};
PotentialLoadText LoadBatchPotentialText(const BatchOptions& options, CDoubleArray& values);
// The same, the message said: false after a file problem, the cap's warning said as a warning.
bool LoadBatchPotential(const BatchOptions& options, CDoubleArray& values);

// The experiment the options ask for: a file's values (copied), or a preset's grid and
// strength; the packet, the initial state and the run's length.
Experiment BatchExperiment(const BatchOptions& options, std::span<const double> values = {});
inline std::span<const double> ValuesOf(const CDoubleArray& values)
{
    return {values.GetData(), static_cast<std::size_t>(values.GetCount())};
}

// The time step dt the options' set-up will have, without setting it up.
double TimeStepOf(const BatchOptions& options);

// The steps of a run of the options: --steps, or the fewest that reach --time with the time
// step of the options' set-up.
// None where --time is out of the reach of the time step.
std::optional<std::int64_t> StepsOfTheRun(const BatchOptions& options,
                                          std::span<const Scheme> schemes);

// The theory's columns for a set-up simulation, if the options ask for them.
TheoryColumns TheoryFor(const CSimulation& simulation, const BatchOptions& options);

// Runs a set-up; false, after saying "out of memory", when its arrays cannot be allocated.
bool SetUpOrSayOutOfMemory(const std::function<void()>& setUp);
// The set-up the window performs on OK, with the options' physics, from its packet; false
// after "out of memory".
bool SetUpBatchSimulation(CSimulation& simulation, const Experiment& experiment);
