// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExperimentRun.h"

#include "Observables.h"
#include "Simulation.h"

#include <algorithm>
#include <utility>

// Turns an experiment's length into a step count and, for auto, a test that ends the run early,
// then runs the simulation to whichever comes first.
ExperimentEnd EndOfTheExperiment(const Experiment& experiment, std::span<const Scheme> schemes,
                                 const CSimulation& simulation)
{
    ExperimentEnd end;
    end.steps = experiment.StepsOfTheRun(schemes).value_or(0);
    // The test holds a reference, so the simulation must outlive the returned end.
    if (experiment.length.kind == RunLength::Kind::Auto)
        end.finished = [&simulation] { return PacketHasLeft(simulation); };
    return end;
}

std::int64_t RunTheExperiment(CSimulation& simulation, const Experiment& experiment,
                              std::span<const Scheme> schemes, StepLoopHooks hooks)
{
    const ExperimentEnd end = EndOfTheExperiment(experiment, schemes, simulation);
    if (end.finished && hooks.finished) {
        // Both tests are kept: the caller's is asked first, and either one ends the run.
        hooks.finished = [own = end.finished, caller = std::move(hooks.finished)] {
            return caller() || own();
        };
    } else if (end.finished) {
        hooks.finished = end.finished;
    }
    // Steps already done count: 100 asked and 30 done leave 70, and a simulation past its end gets
    // 0.
    const std::int64_t left = std::max<std::int64_t>(0, end.steps - simulation.StepCount());
    return RunSteps(simulation, left, hooks);
}
