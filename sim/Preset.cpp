// SPDX-License-Identifier: GPL-3.0-or-later
#include "Preset.h"

#include "Boundary.h"
#include "Lattice.h"
#include "StabilityBound.h"
#include "SetUpRequest.h"
#include "StepTable.h"
#include "Units.h"

#include "io/TextTranslation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// V = (K/2) (x - x_half)^2 about the grid point J/2.
void OscillatorPotential(const SetUpRequest& request, double dx, double* potential)
{
    // Strength becomes scheme units here, so the loop needs no further conversion. A strength of 0
    // gives V = 0 at each point.
    const double strength = kEnergyUnit * request.strength;
    // Integer division puts the minimum on a grid point, where V is exactly 0; an odd J = 401
    // gives point 200. With J = 400 and K = 10, point 0 has x = -0.5 and so V = 5 * 0.25 = 1.25
    // energy units.
    const int half = request.points / 2;
    for (int i = 0; i < request.points; ++i) {
        const double x = static_cast<double>(i - half) * dx;
        potential[i] = ((strength / 2.0) * x) * x;
    }
}

// V on the J/100 points from J/2 on, zero elsewhere; or on the points nearest the width and
// place asked for (at least one).
void BarrierPotential(const SetUpRequest& request, double, double* potential)
{
    const double height = kEnergyUnit * request.strength;
    const int points = request.points;
    const BarrierShape& shape = request.barrier;
    // A given place is rounded to the nearest point: 0.25 at J = 500 is point 125, where the
    // default would be 250.
    const int begin = shape.position ? static_cast<int>(std::lround(*shape.position * points)) : points / 2;
    // The lower limit of one point applies to a width asked for: 0.0005 at J = 500 rounds to 0 and
    // becomes 1. The default there is 5 points, 250 to 254.
    const int width = shape.width ? std::max(1, static_cast<int>(std::lround(*shape.width * points)))
                                  : points / 100;
    const int end = width + begin;
    // Writing runs over the grid and not over the barrier, so a barrier that reaches past an edge
    // is cut there and no index leaves the array.
    for (int i = 0; i < points; ++i)
        potential[i] = (i >= begin && i < end) ? height : 0.0;
}

// Asks the drawing once per point, in rising order. The request must carry a sample function, as
// an empty std::function throws when called.
void DrawnPotential(const SetUpRequest& request, double, double* potential)
{
    for (int i = 0; i < request.points; ++i)
        potential[i] = request.sample(i, request.points) * kEnergyUnit;
}

// Reads J values through the request's pointer, so the array must hold at least that many and
// still be alive when the set-up fills its potential.
void FilePotential(const SetUpRequest& request, double, double* potential)
{
    for (int i = 0; i < request.points; ++i)
        potential[i] = request.values[i] * kEnergyUnit;
}

// Rows must stand in the order of PresetKind, because PresetFor uses the kind as an index. A null
// stepStrength is allowed only with takesTimeStep, where StepFactor returns before calling it; a
// null stableStepStrength means that no second rule is tried.
const Preset kPresets[kPresetCount] = {
    {.kind = PresetKind::Oscillator,
     .name = "oscillator",
     .defaults = {.points = 400, .strength = 10.0, .boundary = BoundaryFixed, .start = 0.5},
     .strength = RealLimits{0.0, 50.0},
     .strengthHelp = "the oscillator's K",
     .strengthAxis = TAVON_TRANSLATE_NOOP("Plot", "Stala sprezystosci K"),
     .takesTimeStep = false,
     .takesGrid = true,
     .takesStart = false,
     .inBatch = true,
     .stepStrength = [](double k) { return k; },
     .stableStepStrength = nullptr,
     .fillPotential = OscillatorPotential},
    {.kind = PresetKind::Barrier,
     .name = "barrier",
     .defaults = {.points = 500, .strength = 0.8, .boundary = BoundaryFixed, .start = 0.25},
     .strength = RealLimits{-10.0, 10.0},
     .strengthHelp = "the barrier's height V",
     .strengthAxis = TAVON_TRANSLATE_NOOP("Plot", "Wysokosc bariery V"),
     .takesTimeStep = false,
     .takesGrid = true,
     .takesStart = false,
     .inBatch = true,
     // The step is chosen as for ten times the height; a well deep enough to make that
     // step unstable, as for ten times its depth.
     .stepStrength = [](double v) { return v * 10.0; },
     .stableStepStrength = [](double v) { return std::fabs(v) * 10.0; },
     .fillPotential = BarrierPotential},
    {.kind = PresetKind::Drawn,
     .name = "drawn",
     .defaults = {.points = 300, .boundary = BoundaryPeriodic, .start = 0.25},
     .strength = std::nullopt,
     .strengthHelp = {},
     .strengthAxis = nullptr,
     .takesTimeStep = false,
     .takesGrid = true,
     .takesStart = false,
     .inBatch = false,
     // Whatever was drawn, the step is chosen as for strength 20.
     .stepStrength = [](double) { return 20.0; },
     .stableStepStrength = nullptr,
     .fillPotential = DrawnPotential},
    {.kind = PresetKind::File,
     .name = "file",
     .defaults = {.boundary = BoundaryFixed, .timeStep = 7.3e-07, .start = 0.25},
     .strength = std::nullopt,
     .strengthHelp = {},
     .strengthAxis = nullptr,
     .takesTimeStep = true,
     .takesGrid = false,
     .takesStart = true,
     .inBatch = true,
     .stepStrength = nullptr,
     .stableStepStrength = nullptr,
     .fillPotential = FilePotential},
};

}  // namespace

// Takes dt from the request or from the step table, and for a preset with a second rule tries the
// table's step on the real potential first. A file's dt of 7.3e-07 gives 1.46e-06.
double Preset::StepFactor(const SetUpRequest& request) const
{
    // A preset's own step, or one chosen for a scheme without a stability bound.
    if (takesTimeStep || request.timeStep > 0.0)
        return 2.0 * request.timeStep;
    // For the barrier a height of 0.8 asks for the step of strength 8, and a well of -5 for that
    // of -50.
    const double factor = StepFactorFor(static_cast<double>(request.points),
                                        stepStrength(request.strength), request.boundary);
    // The factor is 2 dt, so the test gets half of it. Presets without a second rule skip the cost
    // of building a trial potential.
    if (stableStepStrength == nullptr || IsStableOnItsPotential(request, factor / 2.0))
        return factor;
    // Only a well can get another step here: the well of -5 now asks for strength 50, while for a
    // positive height both rules give the same number.
    return StepFactorFor(static_cast<double>(request.points),
                         stableStepStrength(request.strength), request.boundary);
}

// Builds a temporary grid with the request's potential, because the step is chosen before the
// simulation has a grid of its own. Its dx and boundary must match those of CSimulation::SetGrid,
// or the answer would be for another H.
bool Preset::IsStableOnItsPotential(const SetUpRequest& request, double timeStep) const
{
    // Returning here also keeps a J of 0 from the division below and a negative J from becoming a
    // huge vector size.
    if (request.points < 4)
        return true;  // no grid to speak of; the set-up says what is wrong
    std::vector<double> potential(static_cast<std::size_t>(request.points));
    Lattice lattice;
    lattice.points = request.points;
    lattice.boundary = request.boundary;
    lattice.dx = 1.0 / static_cast<double>(request.points);
    lattice.dx2 = lattice.dx * lattice.dx;
    // The lattice only borrows the vector's buffer, so it must not outlive this call. The fill has
    // to come before the stability test, which would otherwise see V = 0.
    lattice.potential = potential.data();
    fillPotential(request, lattice.dx, potential.data());
    return IsStableTimeStep(lattice, timeStep);
}

// The index is not checked, so kind must be one of the enumerators.
const Preset& PresetFor(PresetKind kind)
{
    return kPresets[static_cast<int>(kind)];
}

// The whole name must match, case included. The pointer leads into the static table and is never
// to be freed; null means no such preset.
const Preset* PresetNamed(std::string_view name)
{
    const auto found = std::find_if(std::begin(kPresets), std::end(kPresets),
                                    [name](const Preset& p) { return p.name == name; });
    return found == std::end(kPresets) ? nullptr : found;
}

// Forms a half-open range with EndPresets, whose pointer lies one past the last row and must not
// be read.
const Preset* BeginPresets()
{
    return std::begin(kPresets);
}

const Preset* EndPresets()
{
    return std::end(kPresets);
}
