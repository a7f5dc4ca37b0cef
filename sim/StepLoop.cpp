// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepLoop.h"

#include "Simulation.h"

#include <algorithm>

namespace {

// Work between two looks at the hooks: about a million point updates.
constexpr std::int64_t kPointsPerChunk = 1'000'000;

}  // namespace

std::int64_t StepsPerChunk(int points, int workPerPoint)
{
    const std::int64_t work = std::int64_t{std::max(1, points)} * std::max(1, workPerPoint);
    return std::max<std::int64_t>(1, kPointsPerChunk / work);
}

std::int64_t RunSteps(CSimulation& simulation, std::int64_t steps, const StepLoopHooks& hooks)
{
    const bool observing = hooks.every > 0 && hooks.observe;
    const std::int64_t every = observing ? hooks.every : steps + 1;
    const CPropagator& propagator = simulation.Propagator();
    const std::int64_t chunk = StepsPerChunk(simulation.Points(), propagator.WorkPerPoint());
    // The steps between two looks at stop and progress: whole passes of the scheme where it
    // makes several steps a pass, unless the run may finish early, whose end is looked for
    // after each chunk.
    const std::int64_t pass = propagator.StepsAPass();
    const std::int64_t look = hooks.finished ? chunk : (chunk + pass - 1) / pass * pass;
    if (observing)
        hooks.observe(simulation);
    std::int64_t done = 0;
    bool finished = hooks.finished && hooks.finished();
    while (done < steps && !finished) {
        if (hooks.stop && hooks.stop())
            break;
        // Up to the end of the chunk, or to the next observation if it comes first.
        const std::int64_t nextObservation = (done / every + 1) * every;
        const std::int64_t until = std::min({(done / look + 1) * look, steps, nextObservation});
        simulation.Steps(until - done);
        done = until;
        if (observing && done == nextObservation)
            hooks.observe(simulation);
        if (hooks.progress)
            hooks.progress(done);
        finished = hooks.finished && done % chunk == 0 && hooks.finished();
    }
    if (observing && hooks.observeLast && done % every != 0)
        hooks.observe(simulation);
    return done;
}
