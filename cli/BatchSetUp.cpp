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

void WarnIfUnstable(const CSimulation& simulation, const BatchOptions& options)
{
    const SetUpWarnings& warnings = simulation.Warnings();
    // Levels and states alone make no step, so no step can grow.
    if (!warnings.unstable || options.WritesOnlyLevels())
        return;
    const StabilityBound& bound = *warnings.bound;
    if (!bound.finitePotential) {
        Say("warning: the potential is not finite at point " +
            std::to_string(bound.firstNonFinitePoint) +
            " (a value too large for the scheme's units): the wave function will not stay finite");
        return;
    }
    Say("warning: the time step dt = " + FormatRoundTrip(simulation.TimeStep()) +
        " is above the stability bound of the leapfrog scheme on this grid and potential, "
        "dt < " + FormatRoundTrip(bound.timeStepLimit) +
        " (dt * max|E| < 1 for the eigenvalues E of H = -d2/dx2 + V): the amplitudes will grow "
        "without bound");
}

void WarnIfCoarse(const CSimulation& simulation, const BatchOptions& options)
{
    const SetUpWarnings& warnings = simulation.Warnings();
    // About the packet only: not for a stationary start, nor when only levels are written.
    if (!warnings.CoarseGrid() || !options.initial.IsPacket() || options.WritesOnlyLevels())
        return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3g", warnings.kdx);
    const auto needed = static_cast<long long>(
        std::ceil(std::fabs(simulation.WaveNumber()) / SetUpWarnings::kCoarseGrid));
    std::string remedy;
    if (!PresetFor(options.potential).takesGrid) {
        remedy = "a file of " + std::to_string(needed) + " values or more would bring it to 0.5";
    } else if (needed <= kGridPointsLimits.highest) {
        remedy = "--points " + std::to_string(needed) + " or more would bring it to 0.5";
    } else {
        remedy = "no --points up to " + std::to_string(kGridPointsLimits.highest) +
                 " brings it to 0.5; a lower --energy would";
    }
    Say("warning: the grid is coarse for this packet: k dx = " + std::string(shown) +
        ", fewer than about 12 points per wavelength (k dx above 0.5), and the lattice's "
        "dispersion changes the results; " + remedy);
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
        columns.values = PacketTransmission(simulation.Grid(), region, simulation.WaveNumber(),
                                            options.physics.Spread(), simulation.PacketStart());
    }
    return columns;
}

bool PacketHasLeft(const CSimulation& simulation)
{
    return ScatteringSettled(ComputeObservables(simulation));
}

void WarnIfStillInTheBox(const CSimulation& simulation)
{
    const Observables o = ComputeObservables(simulation);
    if (ScatteringSettled(o))
        return;
    Say("warning: --time auto stopped at its cap, t = " + FormatRoundTrip(simulation.Time()) +
        ", with " + FormatRoundTrip(o.remaining) +
        " of the packet still in the box; T and R are not final");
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

void WarnIfStartingInLayers(const CSimulation& simulation)
{
    const double share = ShareInAbsorbingLayers(simulation);
    if (!(share > kStartInLayers))
        return;
    Say("warning: " + FormatRoundTrip(share) + " of the packet's sum |psi|^2 starts inside the "
        "absorbing layers, which take it before it meets the scatterer: T and R count only "
        "what comes out of them (a start farther from the ends, or thinner layers, keep the "
        "packet out)");
}

void WarnBeforeTheRun(const CSimulation& simulation, const BatchOptions& options)
{
    WarnIfUnstable(simulation, options);
    WarnIfCoarse(simulation, options);
    WarnIfStartingInLayers(simulation);
    // Whether it is a scatterer is all the warning needs; the average itself is made once, by
    // the run that writes it.
    if (options.theory &&
        !FindScatteringRegion(simulation.Grid(), options.physics.absorbingWidth).scatterer)
        Say("warning: --theory: the potential does not level off to one value on both sides "
            "(between the absorbing layers, or at the walls), so it is no scatterer and has no "
            "transmission to compare; T_grid and T_continuum are empty");
}
