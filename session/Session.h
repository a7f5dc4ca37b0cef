// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schemes/ProgramSchemes.h"
#include "sim/Experiment.h"
#include "sim/ExperimentRun.h"
#include "sim/SchemeTable.h"
#include "sim/SetUpWarnings.h"
#include "sim/Simulation.h"
#include "sim/StepLoop.h"
#include "spectrum/BoundStates.h"

#include <cstdint>
#include <optional>
#include <span>

// One experiment set up and run: what the window does on OK and tavon-batch for each run. It
// keeps the experiment it runs, so that what is on screen can be written out again.
//
//   session.SetUp(experiment);                   // the scheme, the grid, the packet, the layers
//   session.StartFromLevels(count, withStates);  // the levels, and the initial state from them
//   session.Run(steps, hooks);                   // through RunSteps
class CSession
{
public:
    // The schemes an experiment may name; the program's by default.
    explicit CSession(std::span<const Scheme> schemes = ProgramSchemes());

    // Sets the experiment up from its packet: its scheme, the grid, the potential, the packet,
    // the absorbing layers and the warnings. The experiment must have no problem
    // (ExperimentProblem). Throws std::bad_alloc, and is then empty.
    void SetUp(Experiment experiment);

    // The levels the grid has, and how many of them are computed within the limits.
    int LevelsAvailable() const;
    int LevelsWithinLimits(bool withStates) const;
    // Why count levels (with their states, where asked) cannot be had here: more than the grid
    // has, or more than are computed within the limits; none when they can. Each front end
    // says it in its words (the window starts the packet instead, tavon-batch refuses).
    struct LevelShortage
    {
        enum class Kind { BeyondTheGrid, BeyondTheLimits } kind;
        int most;  // the levels there are, or that are computed
    };
    std::optional<LevelShortage> ShortageOfLevels(int count, bool withStates) const;
    // The lowest count levels, with their states where asked (always with those the initial
    // state needs, however few count asks for), then the start from the initial state instead
    // of the packet. Throws as ComputeBoundStates.
    void StartFromLevels(int count, bool withStates);
    // The start from the levels the initial state needs, as tavon-batch makes it when no
    // --levels or --states asks for more: none for a packet or a start made; the shortage where
    // the grid has too few (the set-up's packet is then still in the simulation). Throws as
    // ComputeBoundStates.
    std::optional<LevelShortage> StartFromTheInitialState();
    // The levels computed since the set-up; none before StartFromLevels.
    const BoundStates& Levels() const { return m_levels; }
    // The initial state could not start (the grid has too few levels, or they could not be
    // had): the packet of the set-up runs, and the experiment says so.
    void KeepThePacket();
    bool StartedFromStates() const { return m_fromStates; }

    // The set-up's warnings; a start from stationary states has no packet whose wavelength the
    // grid must resolve.
    SetUpWarnings Warnings() const;
    // Absorbing layers of this width (box units) from the next step on, kept in the experiment.
    void SetAbsorbingLayers(double width);
    // The steps the experiment's length asks for, none where its time is out of reach.
    std::optional<std::int64_t> StepsOfTheRun() const;
    // The threads the runs' steps may use, taken as use says, from this set-up on (the same bits
    // with any count).
    void SetThreads(int count, ThreadUse use = ThreadUse::Given);
    // steps steps through the one step loop; the steps done.
    std::int64_t Run(std::int64_t steps, const StepLoopHooks& hooks = {});
    // The experiment's own run from the present step to its end (RunTheExperiment); the steps
    // done.
    std::int64_t RunTheExperiment(StepLoopHooks hooks = {});

    const ::Experiment& Experiment() const { return m_experiment; }
    CSimulation& Simulation() { return m_simulation; }
    const CSimulation& Simulation() const { return m_simulation; }

private:
    std::span<const Scheme> m_schemes;
    const Scheme* m_scheme = nullptr;  // of the simulation's propagator
    ::Experiment m_experiment;
    CSimulation m_simulation;
    BoundStates m_levels;
    bool m_fromStates = false;
    int m_threads = 1;
    ThreadUse m_threadUse = ThreadUse::Given;
};
