// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Experiment.h"
#include "StepLoop.h"

#include <cstdint>
#include <functional>
#include <span>

class CSimulation;

// Where the run of an experiment ends, decided here for every front end: at the steps its
// length asks for, counted from the set-up, and with "time auto" also once the packet has
// left the box, asked where the step loop asks (so that the window, tavon-batch, its sweeps
// and Python end at the same step).
struct ExperimentEnd
{
    std::int64_t steps = 0;          // from the set-up; 0 where its time is out of reach
    std::function<bool()> finished;  // empty unless the run ends when the packet has left
};

ExperimentEnd EndOfTheExperiment(const Experiment& experiment, std::span<const Scheme> schemes,
                                 const CSimulation& simulation);

// The experiment's run of a simulation set up from it, from its present step to its end; the
// caller's own finished, if any, may end it earlier. The steps done.
std::int64_t RunTheExperiment(CSimulation& simulation, const Experiment& experiment,
                              std::span<const Scheme> schemes, StepLoopHooks hooks);
