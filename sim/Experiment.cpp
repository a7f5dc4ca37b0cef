// SPDX-License-Identifier: GPL-3.0-or-later
#include "Experiment.h"

#include "InputLimits.h"

#include "io/NumberGrammar.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Builds an Experiment from a preset, from samples or from a set-up request, turns it back into a
// request, and checks its values before a set-up. The factories store what they are given without
// judging it; ExperimentProblem does the judging and returns the first problem it meets, as text.
// TimeStep goes through Request to the preset's step factor, and StepsOfTheRun hands that dt to
// the chosen scheme. A request made here borrows the experiment's samples, so the experiment must
// stay alive and its samples unchanged while the request is in use.
Experiment Experiment::ForPreset(PresetKind preset, int points, double strength, int boundary)
{
    Experiment experiment;
    experiment.preset = preset;
    experiment.points = points;
    experiment.strength = strength;
    experiment.boundary = boundary;
    return experiment;
}

// Strength and time step stay 0 here; a preset that takes a time step needs it set afterwards,
// since PotentialProblem checks it even when it is 0.
Experiment Experiment::ForSamples(PresetKind preset, std::vector<double> samples, int boundary)
{
    Experiment experiment;
    experiment.preset = preset;
    // The count is read before the move below, which leaves the parameter without a size to rely
    // on.
    experiment.points = static_cast<int>(samples.size());
    experiment.samples = std::move(samples);
    experiment.boundary = boundary;
    return experiment;
}

// Starts from ForPreset and adds the rest, so a new field of the request has to be copied here and
// in Request for the two to stay in step.
Experiment Experiment::FromRequest(const SetUpRequest& request)
{
    Experiment experiment = ForPreset(request.preset, request.points, request.strength,
                                      request.boundary);
    experiment.timeStep = request.timeStep;
    experiment.barrier = request.barrier;
    experiment.physics = request.physics;
    // An array of values takes precedence over a sampling function. Either way request.points
    // gives the number of values, and the array must hold at least that many.
    if (request.values != nullptr) {
        experiment.samples.assign(request.values, request.values + request.points);
    } else if (request.sample) {
        experiment.samples.resize(static_cast<std::size_t>(request.points));
        for (int i = 0; i < request.points; ++i)
            experiment.samples[static_cast<std::size_t>(i)] = request.sample(i, request.points);
    }
    return experiment;
}

// Samples travel in the form their preset expects: a file's as a pointer to the values, a
// drawing's as a function of the index. Other presets pass none, whatever the vector holds.
SetUpRequest Experiment::Request() const
{
    SetUpRequest request = SetUpRequest::ForPreset(preset, points, strength, boundary, physics);
    request.timeStep = timeStep;
    request.barrier = barrier;
    if (preset == PresetKind::File) {
        request.values = samples.data();
    } else if (preset == PresetKind::Drawn) {
        // The function captures the bare pointer, not the experiment. Resizing, reassigning or
        // destroying the samples would leave it pointing at freed memory.
        const double* values = samples.data();
        request.sample = [values](int i, int) { return values[i]; };
    }
    return request;
}

// The request is a temporary that lives until the end of the expression, long enough for the step
// factor; dt is half that factor.
double Experiment::TimeStep() const
{
    // The step factor reads no samples (a file's step is its own), so they need not be there.
    return PresetFor(preset).StepFactor(Request()) * 0.5;
}

std::optional<std::int64_t> Experiment::StepsOfTheRun(std::span<const Scheme> schemes) const
{
    const Scheme* chosen = SchemeNamed(scheme, schemes);
    // An unknown scheme gives none for every kind of length, even when the steps are given
    // outright. With a known scheme a length in steps is returned as it stands, without the time
    // step.
    if (length.kind == RunLength::Kind::Steps || chosen == nullptr)
        return chosen ? std::optional(length.steps) : std::nullopt;
    // Auto has no time of its own, so the longest time allowed serves as its cap.
    const double time = length.kind == RunLength::Kind::Auto ? kRunTimeLimits.highest : length.time;
    return chosen->stepsToReach(TimeStep(), time);
}

namespace {

// Completes the phrase "must be a number": limits 0 to 100 read "above 0 and at most 100" with the
// lowest excluded, "from 0 to 100" otherwise.
std::string Range(const RealLimits& limits)
{
    return (limits.lowestExcluded ? "above " + FormatRoundTrip(limits.lowest) + " and at most "
                                  : "from " + FormatRoundTrip(limits.lowest) + " to ") +
           FormatRoundTrip(limits.highest);
}

// None means the value is within its limits. The name is the option's own spelling, as the user
// typed it.
std::optional<std::string> OutsideReal(const char* name, double value, const RealLimits& limits)
{
    if (limits.Contains(value))
        return std::nullopt;
    return std::string(name) + " must be a number " + Range(limits) + ", not " +
           FormatRoundTrip(value);
}

// Both ends are allowed. The 64-bit parameters take the int point counts as well as the step
// counts without narrowing.
std::optional<std::string> OutsideInt(const char* name, std::int64_t value, std::int64_t lowest,
                                      std::int64_t highest)
{
    if (value >= lowest && value <= highest)
        return std::nullopt;
    return std::string(name) + " must be a whole number from " + std::to_string(lowest) +
           " to " + std::to_string(highest) + ", not " + std::to_string(value);
}

std::optional<std::string> BarrierProblem(const Experiment& e)
{
    const BarrierShape& shape = e.barrier;
    // A shape left at its defaults suits every preset, so it has to pass before the preset is
    // looked at.
    if (shape == BarrierShape{})
        return std::nullopt;
    // With both values given the message names the width; the position is named when the width is
    // not set.
    if (e.preset != PresetKind::Barrier)
        return std::string(shape.width ? "barrier-width" : "barrier-position") + " applies to barrier only";
    if (shape.width) {
        if (auto problem = OutsideReal("barrier-width", *shape.width, kBarrierWidthLimits))
            return problem;
    }
    if (shape.position) {
        if (auto problem = OutsideReal("barrier-position", *shape.position, kBarrierPositionLimits))
            return problem;
    }
    // Each value can lie in its own range and the two together still reach past the end, so the
    // pair needs this test of its own.
    if (!shape.FitsInTheBox())
        return "barrier-position and barrier-width put the barrier beyond the box's end";
    return std::nullopt;
}

std::optional<std::string> PotentialProblem(const Experiment& e)
{
    const Preset& preset = PresetFor(e.preset);
    if (e.boundary != BoundaryFixed && e.boundary != BoundaryPeriodic)
        return "boundary must be fixed or periodic";
    const bool sampled = e.preset == PresetKind::Drawn || e.preset == PresetKind::File;
    if (!sampled && !e.samples.empty())
        return std::string(preset.name) + " takes no samples";
    // A negative point count becomes a huge unsigned number in the cast, so it cannot match the
    // size and is refused here too.
    if (sampled && e.samples.size() != static_cast<std::size_t>(e.points))
        return "samples must be " + std::to_string(e.points) + " values, one for each point, not " +
               std::to_string(e.samples.size());
    // The same field is called points or samples, with different limits, depending on whether the
    // preset has a grid to choose.
    if (preset.takesGrid) {
        if (auto problem = OutsideInt("points", e.points, kGridPointsLimits.lowest,
                                      kGridPointsLimits.highest))
            return problem;
    } else if (auto problem = OutsideInt("samples", e.points, kFileValuesLimits.lowest,
                                         kFileValuesLimits.highest)) {
        return problem;
    }
    if (preset.strength) {
        if (auto problem = OutsideReal("strength", e.strength, *preset.strength))
            return problem;
    }
    // For a preset that takes no time step 0 means the step table's, so it is let through; any
    // other value is checked. Whether the scheme allows such a value is left to RunProblem.
    if (preset.takesTimeStep || e.timeStep != 0.0) {
        if (auto problem = OutsideReal("time-step", e.timeStep, kTimeStepLimits))
            return problem;
    }
    if (!std::all_of(e.samples.begin(), e.samples.end(), [](double v) { return std::isfinite(v); }))
        return "samples must be finite numbers";
    return BarrierProblem(e);
}

// Width and start are checked when set; unset they stand for defaults and need no range.
std::optional<std::string> PacketProblem(const PhysicsOptions& physics)
{
    if (auto problem = OutsideReal("energy", physics.energy, kPacketEnergyLimits))
        return problem;
    if (physics.width) {
        if (auto problem = OutsideReal("width", *physics.width, kPacketWidthLimits))
            return problem;
    }
    if (physics.direction != +1 && physics.direction != -1)
        return "direction must be right or left";
    if (physics.start) {
        if (auto problem = OutsideReal("start", *physics.start, kStartPointLimits))
            return problem;
    }
    // The last check's result is the answer for the whole packet: none when the absorbing width is
    // in range too.
    return OutsideReal("absorb", physics.absorbingWidth, kAbsorbingWidthLimits);
}

std::optional<std::string> RunProblem(const Experiment& e, std::span<const Scheme> schemes)
{
    // Writing the state out and parsing it again applies the text's rules to a state that was
    // built in code.
    if (!ParseInitialState(InitialStateText(e.initial)))
        return "initial must be packet, state:n or superposition:n,m (n and m different whole "
               "numbers from 0), or superposition:n1:c1,n2:c2,... (different states, complex "
               "weights not all 0)";
    // This must come before the stability test below, which uses the scheme's entry without
    // checking for null.
    if (SchemeNamed(e.scheme, schemes) == nullptr)
        return "method must be " + SchemeNames(schemes) + ", not '" + e.scheme + "'";
    // The leapfrog keeps the table's step for the presets, the one its stability allows.
    if (!PresetFor(e.preset).takesTimeStep && e.timeStep != 0.0 &&
        SchemeNamed(e.scheme, schemes)->hasStabilityBound)
        return "time-step applies to " + std::string(PresetFor(e.preset).name) + " only with a "
               "method other than " + e.scheme;
    switch (e.length.kind) {
    case RunLength::Kind::Steps:
        // With the largest 64-bit number as the upper limit, negative counts are the ones refused.
        return OutsideInt("steps", e.length.steps, 0, INT64_MAX);
    case RunLength::Kind::Time:
        return OutsideReal("time", e.length.time, kRunTimeLimits);
    case RunLength::Kind::Auto:  // at most the longest time a run may have
        // The negated comparison makes NaN count as no layers, which "<= 0.0" would not.
        if (!(e.physics.absorbingWidth > 0.0))
            return "time auto needs absorbing layers: without them the packet never leaves the box";
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The potential comes first, then the packet, then the run. One problem is reported at a time, so
// a corrected experiment has to be checked again.
std::optional<std::string> ExperimentProblem(const Experiment& experiment,
                                             std::span<const Scheme> schemes)
{
    if (auto problem = PotentialProblem(experiment))
        return problem;
    if (auto problem = PacketProblem(experiment.physics))
        return problem;
    return RunProblem(experiment, schemes);
}
