// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSetUp.h"

#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "io/PotentialFileLoad.h"
#include "sim/InputLimits.h"
#include "sim/Simulation.h"
#include "sim/Leapfrog.h"
#include "sim/Observables.h"
#include "sim/Preset.h"
#include "sim/ScatteringRegion.h"
#include "sim/SetUpWarnings.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <new>

namespace {

std::string Shown(const std::string& path)
{
    return path == "-" ? std::string("standard input") : EscapeNativeBytes(path);
}

}  // namespace

void Say(const std::string& message)
{
    std::cerr << "tavon-batch: " << message << '\n';
}

bool LoadBatchPotential(const BatchOptions& options, CDoubleArray& values)
{
    const std::string& path = options.file;
    if (path == "-" && options.standardInputClosed) {
        Say(MessageText(MessageFor(PotentialFileOutcome::NotOpened)) + ": standard input is closed");
        return false;
    }
    const PotentialFileLoad load = path == "-" ? LoadPotentialFile(stdin, values)
                                               : LoadPotentialFile(path, values);
    const std::string text = MessageText(MessageFor(load.outcome));
    switch (load.outcome) {
    case PotentialFileOutcome::Loaded:
        return true;
    case PotentialFileOutcome::Capped:
        Say("warning: " + text + ": " + Shown(path));
        return true;
    case PotentialFileOutcome::NotOpened:
    case PotentialFileOutcome::NotRead:
        Say(text + ": " + Shown(path) + ": " + load.reason);
        return false;
    case PotentialFileOutcome::TooFewValues:
        Say(text + ": " + Shown(path) + " holds " + std::to_string(values.GetCount()));
        return false;
    }
    return false;
}

SetUpRequest BatchSetUpRequest(const BatchOptions& options, const CDoubleArray& values)
{
    if (!PresetFor(options.potential).takesGrid) {
        return SetUpRequest::ForFile(values.GetData(), values.GetCount(), options.timeStep,
                                     options.start, options.boundary, options.physics);
    }
    return SetUpRequest::ForPreset(options.potential, options.points, options.strength,
                                   options.boundary, options.physics);
}

double TimeStepOf(const BatchOptions& options)
{
    // The step factor needs no values of a file, only its time step.
    const CDoubleArray noValues(1, 1);
    return PresetFor(options.potential).StepFactor(BatchSetUpRequest(options, noValues)) * 0.5;
}

std::optional<std::int64_t> StepsOfTheRun(const BatchOptions& options)
{
    if (!options.time)
        return options.steps;
    return CLeapfrog::StepsToReach(TimeStepOf(options), *options.time);
}

TheoryColumns TheoryFor(const CSimulation& simulation, const BatchOptions& options)
{
    TheoryColumns columns;
    columns.shown = options.theory;
    if (options.theory) {
        const ScatteringRegion region =
            FindScatteringRegion(simulation.Grid(), options.physics.absorbingWidth);
        columns.values = PacketTransmission(
            simulation.Grid(), region, simulation.WaveNumber(), options.physics.Spread(),
            simulation.PacketStart(), {simulation.TimeStep(), options.physics.firstStep});
        if (columns.values &&
            !(std::isfinite(columns.values->grid) && std::isfinite(columns.values->continuum))) {
            columns.values.reset();
            columns.notFinite = true;
        }
    }
    return columns;
}

bool PacketHasLeft(const CSimulation& simulation)
{
    return ScatteringSettled(ComputeObservables(simulation));
}

bool SetUpBatchSimulation(CSimulation& simulation, const BatchOptions& options,
                          const CDoubleArray& values)
{
    try {
        simulation.SetUp(BatchSetUpRequest(options, values));
    } catch (const std::bad_alloc&) {
        Say("out of memory");
        return false;
    }
    return true;
}
