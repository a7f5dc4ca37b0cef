// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Boundary.h"
#include "InitialState.h"
#include "PhysicsOptions.h"
#include "Preset.h"
#include "SchemeTable.h"
#include "SetUpRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How long a run goes: a number of steps, until a time, or until the packet has left the box
// (then at most until the longest time a run may have).
struct RunLength
{
    enum class Kind { Steps, Time, Auto };
    Kind kind = Kind::Steps;
    std::int64_t steps = 0;  // Steps
    double time = 0.0;       // Time; Auto's cap

    bool operator==(const RunLength&) const = default;
};

// Everything that determines the numbers of one experiment, as a value: the potential (a
// preset and its strength, or the samples of a drawing or a file), the grid, the packet or the
// initial state, the absorbing layers, the scheme and the run's length. The window keeps the
// one it runs, tavon-batch makes one from its options, a sweep one per value; ExperimentText
// writes it and ReadExperiment reads it back to the same bits.
struct Experiment
{
    PresetKind preset{};  // the table's first
    int points = 0;  // J; for samples, their count
    int boundary = BoundaryFixed;
    double strength = 0.0;        // the preset's strength, energy units, if it has one
    BarrierShape barrier;         // the barrier's width and place, if not the preset's own
    // dt, of the presets that take it (files); for the others 0, the step table's, or one
    // chosen for a scheme other than the default (which has no stability bound)
    double timeStep = 0.0;
    std::vector<double> samples;  // V at each point, energy units (a drawing, a file)
    std::string potentialName;    // where the samples came from (a file's path), if anywhere
    PhysicsOptions physics;       // the packet, the first step and the absorbing layers
    InitialState initial;         // the packet, or stationary states
    std::string scheme = "leapfrog";  // a name of the schemes' table (SchemeTable.h)
    RunLength length;

    // A preset with a grid and a strength.
    static Experiment ForPreset(PresetKind preset, int points, double strength, int boundary);
    // Samples (energy units), of a drawing or of a file.
    static Experiment ForSamples(PresetKind preset, std::vector<double> samples, int boundary);

    // The experiment a request describes, with its samples copied (a file's values) or taken
    // (a drawing's, at each point); the run's length, the initial state and the scheme are the
    // defaults.
    static Experiment FromRequest(const SetUpRequest& request);

    // The set-up request of the experiment; it points into the samples, so it is used while
    // the experiment lives.
    SetUpRequest Request() const;
    // The time step dt its set-up will have, without setting it up.
    double TimeStep() const;
    // The steps of its run: the steps given, or the fewest that reach the time (with
    // --time auto, the longest time a run may have) by the scheme's clock. None where the
    // time is out of the reach of the time step, or the scheme is not in the table.
    std::optional<std::int64_t> StepsOfTheRun(std::span<const Scheme> schemes) const;

    bool operator==(const Experiment&) const = default;
};

// Why the experiment cannot be set up, naming the value and the range it must lie in (the
// limits of the window's dialogs and of tavon-batch's options); none when it can.
std::optional<std::string> ExperimentProblem(const Experiment& experiment,
                                             std::span<const Scheme> schemes);
