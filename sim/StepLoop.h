// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

class CSimulation;

// What a run of steps reports to and asks of its caller, as the integrate-with-observer loops
// of ODE libraries do. Every member may be left empty.
struct StepLoopHooks
{
    // Steps between two observations, counted from the loop's start; 0: no observation.
    std::int64_t every = 0;
    // Sees the state at the loop's start and after every `every` steps.
    std::function<void(const CSimulation&)> observe;
    // Also the state after the last step, when it does not fall on a multiple of `every`
    // (also when a stop ended the loop early).
    bool observeLast = false;
    // Steps done so far, after each chunk of about a million point updates (rounded up to the
    // scheme's whole passes, CPropagator::StepsAPass, where `finished` is empty).
    std::function<void(std::int64_t done)> progress;
    // Asked before each chunk; true ends the loop there.
    std::function<bool()> stop;
    // Asked at the loop's start and after each whole chunk: at multiples of the chunk's length
    // counted from the loop's start, whatever is observed, so that where it ends the loop
    // depends on the set-up alone. True ends the loop there.
    std::function<bool()> finished;
};

// The steps of a chunk on a grid of this many points: about a million point updates of the
// leapfrog, a step of a scheme costing workPerPoint of them a point (CPropagator::WorkPerPoint).
std::int64_t StepsPerChunk(int points, int workPerPoint = 1);

// The one loop that advances a simulation for the window and for tavon-batch's runs, series,
// animations and sweeps: `steps` steps in chunks, observed, reported and stoppable between
// them. Returns the steps done (fewer than asked only when stopped).
std::int64_t RunSteps(CSimulation& simulation, std::int64_t steps, const StepLoopHooks& hooks = {});
