// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSetUp.h"

#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "io/PotentialFileLoad.h"
#include "io/PotentialFileReader.h"
#include "sim/InputLimits.h"
#include "sim/Simulation.h"
#include "sim/Observables.h"
#include "sim/Preset.h"
#include "sim/ScatteringRegion.h"
#include "sim/SetUpWarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <new>

// Turns the batch options into a simulation ready to step. The potential's values are loaded
// first, BatchExperiment copies them or picks a preset's grid, and SetUpBatchSimulation hands the
// resulting request to the simulation. TimeStepOf and StepsOfTheRun build the same experiment and
// only question it, so their answers follow the rules of the real set-up. File problems and
// exhausted memory come back as false, with the text going to standard error through Say. The
// assertion keeps the file reader's limits on the number of values equal to the simulation's.
static_assert(kFileValuesLimits.lowest == kMinPotentialValues &&
              kFileValuesLimits.highest == kMaxPotentialValues);

namespace {

std::string Shown(const std::string& path)
{
    return path == "-" ? std::string("standard input") : EscapeNativeBytes(path);
}

}  // namespace

void Say(const std::string& message)
{
    // Line by line: a message's own line ends stay, every control character within is escaped.
    std::string shown;
    // The <= gives an empty message, or one that ends in a line end, its last empty line. For
    // "a\nb" the passes cover 0 to 1 and 2 to 3; begin is then 4, beyond the size of 3, and the
    // loop ends.
    for (std::size_t begin = 0; begin <= message.size();) {
        const std::size_t end = std::min(message.find('\n', begin), message.size());
        shown += (begin == 0 ? "" : "\n") + EscapeNativeBytes(message.substr(begin, end - begin));
        begin = end + 1;
    }
    std::cerr << "tavon-batch: " << shown << '\n';
}

PotentialLoadText LoadBatchPotentialText(const BatchOptions& options, CDoubleArray& values)
{
    // Values are appended, so the caller passes an empty array. A lesson's samples go in before
    // the file is considered, and with samplesFromLesson no file is read.
    for (const double value : options.LessonSamples())
        values.Add(value);
    if (options.samplesFromLesson)
        return {true, {}};
    const std::string& path = options.file;
    if (path == "-" && options.standardInputClosed)
        return {false, MessageText(MessageFor(PotentialFileOutcome::NotOpened)) +
                           ": standard input is closed"};
    const PotentialFileLoad load = path == "-" ? LoadPotentialFile(stdin, values)
                                               : LoadPotentialFile(path, values);
    const std::string text = MessageText(MessageFor(load.outcome));
    switch (load.outcome) {
    case PotentialFileOutcome::Loaded:
        return {true, {}};
    // Reaching the cap still counts as loaded: the message is empty when the file held exactly the
    // largest number, and a warning when more followed.
    case PotentialFileOutcome::Capped:
        // The window shows its message at the cap, as the original does; a script is warned
        // only when values were left out.
        if (!load.valuesLeftOut)
            return {true, {}};
        return {true, "warning: " + text + ": " + Shown(path) + " holds more; the values after the " +
                          std::to_string(kMaxPotentialValues) + "th are left out"};
    case PotentialFileOutcome::NotOpened:
    case PotentialFileOutcome::NotRead:
        return {false, text + ": " + Shown(path) + ": " + load.reason};
    case PotentialFileOutcome::TooFewValues:
        return {false, text + ": " + Shown(path) + " holds " + std::to_string(values.GetCount())};
    }
    // Reached only by an outcome that none of the cases names; it counts as a failure.
    return {false, text};
}

bool LoadBatchPotential(const BatchOptions& options, CDoubleArray& values)
{
    const PotentialLoadText load = LoadBatchPotentialText(options, values);
    if (!load.message.empty())
        Say(load.message);
    return load.loaded;
}

Experiment BatchExperiment(const BatchOptions& options, std::span<const double> values)
{
    Experiment experiment;
    // Three sources: a drawing takes the lesson's samples and ignores the values argument, a
    // potential without a grid of its own takes the values, and the other presets take points and
    // strength. The drawn case dereferences options.lesson, so a lesson must be present.
    if (options.potential == PresetKind::Drawn) {
        const std::span<const double> drawing = options.LessonSamples();
        experiment = Experiment::ForSamples(options.potential, {drawing.begin(), drawing.end()},
                                            options.boundary);
        experiment.timeStep = options.timeStep;
        experiment.potentialName = options.lesson->experiment.potentialName;
        experiment.physics = options.physics;
    } else if (!PresetFor(options.potential).takesGrid) {
        experiment = Experiment::ForSamples(options.potential, {values.begin(), values.end()},
                                            options.boundary);
        experiment.timeStep = options.timeStep;
        experiment.potentialName =
            options.samplesFromLesson ? options.lesson->experiment.potentialName : options.file;
        experiment.physics = options.physics;
        // Has to follow the copy of physics, which would overwrite it. For these potentials
        // options.start wins over physics.start.
        experiment.physics.start = options.start;
    } else {
        experiment = Experiment::ForPreset(options.potential, options.points, options.strength,
                                           options.boundary);
        experiment.timeStep = options.timeStep;  // 0: the step table's
        experiment.barrier = options.barrier;
        experiment.physics = options.physics;
    }
    experiment.initial = options.initial;
    experiment.scheme = options.method;
    // The automatic length wins over a time, and a time over the step count.
    if (options.timeAuto)
        experiment.length = {RunLength::Kind::Auto, 0, 0.0};
    else if (options.time)
        experiment.length = {RunLength::Kind::Time, 0, *options.time};
    else
        experiment.length = {RunLength::Kind::Steps, options.steps, 0.0};
    return experiment;
}

double TimeStepOf(const BatchOptions& options)
{
    // No values are passed, so for a file potential the experiment has no samples and the answer
    // rests on the options alone.
    return BatchExperiment(options).TimeStep();
}

std::optional<std::int64_t> StepsOfTheRun(const BatchOptions& options,
                                          std::span<const Scheme> schemes)
{
    return BatchExperiment(options).StepsOfTheRun(schemes);
}

TheoryColumns TheoryFor(const CSimulation& simulation, const BatchOptions& options)
{
    TheoryColumns columns;
    columns.shown = options.theory;
    if (options.theory) {
        const ScatteringRegion region =
            FindScatteringRegion(simulation.Grid(), options.physics.absorbingWidth);
        // A scheme that conserves sum |psi|^2 counts every momentum alike.
        const SchemeNorm norm = simulation.Propagator().ConservesSumOfSquares()
                                    ? SchemeNorm{}
                                    : SchemeNorm{simulation.TimeStep(), options.physics.firstStep};
        columns.values = PacketTransmission(simulation.Grid(), region, simulation.WaveNumber(),
                                            options.physics.Spread(), simulation.PacketStart(),
                                            norm);
        // One number that is not finite drops both. The notFinite flag lets later code tell this
        // case from a theory that gave no values at all.
        if (columns.values &&
            !(std::isfinite(columns.values->grid) && std::isfinite(columns.values->continuum))) {
            columns.values.reset();
            columns.notFinite = true;
        }
    }
    return columns;
}

bool SetUpOrSayOutOfMemory(const std::function<void()>& setUp)
{
    // Only a failed allocation is turned into false; any other exception passes through to the
    // caller.
    try {
        setUp();
    } catch (const std::bad_alloc&) {
        Say("out of memory");
        return false;
    }
    return true;
}

bool SetUpBatchSimulation(CSimulation& simulation, const Experiment& experiment)
{
    // Request() is called inside the function, so running out of memory while the request is built
    // is reported the same way.
    return SetUpOrSayOutOfMemory([&] { simulation.SetUp(experiment.Request()); });
}
