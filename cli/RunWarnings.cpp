// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunWarnings.h"

#include "BatchSetUp.h"
#include "StateCsv.h"

#include "io/NumberGrammar.h"
#include "sim/InputLimits.h"
#include "sim/Observables.h"
#include "sim/Preset.h"
#include "sim/ScatteringRegion.h"
#include "sim/SetUpWarnings.h"
#include "sim/Simulation.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Kind = RunWarning::Kind;

// Turns what a simulation knows about its set-up, its run and its theory into warning values, and
// words them for the user. Each check returns an empty vector when it has nothing to say, or
// entries with a kind, a measure and finished text. Two gatherers join the checks: one reads the
// set-up before the first step, the other the state the steps left behind, so it must be called
// after them. A single run says its list as it stands; a sweep keeps one list per value and groups
// them by kind, where the measure picks the text that speaks for the group.
std::vector<RunWarning> StabilityWarnings(const CSimulation& simulation,
                                          const BatchOptions& options)
{
    const SetUpWarnings& warnings = simulation.Warnings();
    // Levels and states alone make no step, so no step can grow.
    if (!warnings.unstable || options.WritesOnlyLevels())
        return {};
    // The bound is read only after unstable was seen true, so keep this below the early return.
    const StabilityBound& bound = *warnings.bound;
    // A potential that is not finite is reported first and under its own kind, because advice
    // about a smaller time step would not help there.
    if (!bound.finitePotential) {
        return {{Kind::NotFinite, 1.0,
                 "the potential is not finite at point " +
                     std::to_string(bound.firstNonFinitePoint) +
                     " (a value too large for the scheme's units): the wave function will not "
                     "stay finite"}};
    }
    // The measure is how many times dt exceeds the limit: dt = 0.003 against a limit of 0.002
    // gives 1.5, so a sweep quotes its most unstable value.
    return {{Kind::Unstable, simulation.TimeStep() / bound.timeStepLimit,
             "the time step dt = " + FormatRoundTrip(simulation.TimeStep()) +
                 " is above the stability bound of the leapfrog scheme on this grid and "
                 "potential, dt < " + FormatRoundTrip(bound.timeStepLimit) +
                 " (dt * max|E| < 1 for the eigenvalues E of H = -d2/dx2 + V): the amplitudes "
                 "will grow without bound"}};
}

std::vector<RunWarning> CoarseWarnings(const CSimulation& simulation, const BatchOptions& options)
{
    // The numbers come from the set-up's own warnings; the options only decide whether they matter
    // for what is written.
    const SetUpWarnings& warnings = simulation.Warnings();
    // About the packet only: not for a stationary start, nor when only levels are written.
    if (!warnings.CoarseGrid() || !options.initial.IsPacket() || options.WritesOnlyLevels())
        return {};
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3g", warnings.kdx);
    // Points needed to bring k dx down to the threshold, rounded up so that the advice really
    // reaches it. The sign of k is dropped, since a packet moving left needs as fine a grid. With
    // the threshold of 0.5 that the text names, k = -1000 gives 2000 points.
    const auto needed = static_cast<long long>(
        std::ceil(std::fabs(simulation.WaveNumber()) / SetUpWarnings::kCoarseGrid));
    std::string remedy;
    // The remedy must be one the user can follow. A preset that takes no grid gets its points from
    // a file, so --points is not offered; otherwise --points is offered up to its highest allowed
    // value, and beyond that only a lower energy is left.
    if (!PresetFor(options.potential).takesGrid) {
        remedy = "a file of " + std::to_string(needed) + " values or more would bring it to 0.5";
    } else if (needed <= kGridPointsLimits.highest) {
        remedy = "--points " + std::to_string(needed) + " or more would bring it to 0.5";
    } else {
        remedy = "no --points up to " + std::to_string(kGridPointsLimits.highest) +
                 " brings it to 0.5; a lower --energy would";
    }
    // The measure keeps the full k dx, while the text shows it to three significant digits.
    return {{Kind::Coarse, warnings.kdx,
             "the grid is coarse for this packet: k dx = " + std::string(shown) +
                 ", fewer than about 12 points per wavelength (k dx above 0.5), and the "
                 "lattice's dispersion changes the results; " + remedy}};
}

std::vector<RunWarning> LongStepWarnings(const CSimulation& simulation)
{
    const SetUpWarnings& warnings = simulation.Warnings();
    if (!warnings.LongStep())
        return {};
    // An infinite or NaN phase has to leave here: the shorter step below is a division by it and
    // would give no usable number.
    if (!std::isfinite(warnings.stepPhase)) {  // no step is short enough: the potential says why
        // The bound is computed from the grid at this point for the index of the first bad value,
        // which the message names.
        const StabilityBound bound = ComputeStabilityBound(simulation.Grid());
        return {{Kind::NotFinite, 1.0,
                 "the potential is not finite at point " + std::to_string(bound.firstNonFinitePoint) +
                     " (a value too large for the scheme's units): the wave function will not "
                     "stay finite"}};
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3g", warnings.stepPhase);
    // Both phases, k^2 dt and |V| dt, grow in proportion to dt, so one scaling brings the larger
    // to the threshold. With a threshold of 1, dt = 0.004 and a phase of 2 give 0.002.
    const double shorter = simulation.TimeStep() * (SetUpWarnings::kLongStepPhase / warnings.stepPhase);
    return {{Kind::LongStep, warnings.stepPhase,
             "the time step is long for the split-operator: a step turns the phase by " +
                 std::string(shown) + " rad (k^2 dt of the packet or |V| dt of the potential, "
                 "above 1 the splitting's error shows); --time-step " + FormatRoundTrip(shorter) +
                 " or less would bring it to 1"}};
}

std::vector<RunWarning> LayerWarnings(const CSimulation& simulation, const BatchOptions& options)
{
    // The two checks below are independent, so one set-up can return both entries.
    std::vector<RunWarning> warnings;
    const SetUpWarnings& setUp = simulation.Warnings();
    // Reflection is worked out for a moving packet's momenta, so it is left out for other starts
    // and when only levels are written.
    if (setUp.LayersReflect() && options.initial.IsPacket() && !options.WritesOnlyLevels()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2g", setUp.layerReflection);
        warnings.push_back(
            {Kind::LayersReflect, setUp.layerReflection,
             "the absorbing layers of " + FormatRoundTrip(simulation.AbsorbingLayers().Width()) +
                 " send back " + std::string(shown) +
                 " of the packet (their own reflection at its momenta, above 1e-4: a layer "
                 "thin against its wavelength reflects): T and R are off by as much; wider "
                 "layers reflect less"});
    }
    const double share = ShareInAbsorbingLayers(simulation);
    // Written as a negated comparison so that a NaN share also ends here and adds no warning.
    if (!(share > kStartInLayers))
        return warnings;
    warnings.push_back({Kind::InLayers, share,
             FormatRoundTrip(share) + " of the packet's sum |psi|^2 starts inside the absorbing "
             "layers, which take it before it meets the scatterer: T and R count only what "
             "comes out of them (a start farther from the ends, or thinner layers, keep the "
             "packet out)"});
    return warnings;
}

std::vector<RunWarning> TheoryWarnings(const CSimulation& simulation, const BatchOptions& options)
{
    // Whether it is a scatterer is all the warning needs; the average itself is made once, by
    // the run that writes it.
    if (!options.theory ||
        FindScatteringRegion(simulation.Grid(), options.physics.absorbingWidth).scatterer)
        return {};
    // There is no degree to this problem, so the measure is a constant 1.0; in a sweep the values
    // tie and the first one is quoted.
    return {{Kind::NoScatterer, 1.0,
             "--theory: the potential does not level off to one value on both sides (between "
             "the absorbing layers, or at the walls), so it is no scatterer and has no "
             "transmission to compare; T_grid and T_continuum are empty"}};
}

// The largest |V| of the lattice, in scheme units (a value that is not finite shows as such).
double LargestMagnitude(const CSimulation& simulation)
{
    double largest = 0.0;
    for (int i = 0; i < simulation.Points(); ++i) {
        const double v = std::fabs(simulation.Potential()[i]);
        if (!(v <= largest))
            largest = v;
    }
    return largest;
}

std::vector<RunWarning> DivergenceWarnings(const CSimulation& simulation, std::int64_t steps)
{
    // This looks at the wave function as the run left it, so the step count passed in must be the
    // number of steps really made.
    if (!simulation.HasDiverged())
        return {};
    // The opening sentence is shared by both endings below, which differ in the cause they give.
    const std::string diverged = "the run has diverged: the wave function is no longer finite after " +
                                 std::to_string(steps) + " steps";
    // A scheme without a stability bound (the split-operator, Crank-Nicolson) grows only from
    // numbers the doubles cannot hold: the leapfrog's rule would blame the time step.
    if (!simulation.Propagator().LimitsTheTimeStep())
        return {{Kind::Diverged, 1.0,
                 diverged + ".\n  The " + std::string(simulation.Propagator().Name()) +
                     " scheme has no stability bound on the time step: the potential or the "
                     "wave function held values beyond double precision (V in scheme units "
                     "up to " + FormatRoundTrip(LargestMagnitude(simulation)) + ")."}};
    // Gives two limits for the message: a simple one from the smallest and largest potential,
    // which a user can check by hand, and the exact one from the eigenvalues.
    const StabilityBound bound = ComputeStabilityBound(simulation.Grid());
    std::string limits;
    if (bound.finitePotential) {
        limits = "; on this grid and potential that holds for dt < " +
                 FormatRoundTrip(bound.simpleTimeStepLimit) + " (exactly: dt * max|E| < 1 for "
                 "the eigenvalues E of H, dt < " + FormatRoundTrip(bound.timeStepLimit) + ")";
    } else {
        // Without a finite potential there is no dt to recommend, so the text names the point
        // instead.
        limits = "; here the potential is not finite at point " +
                 std::to_string(bound.firstNonFinitePoint);
    }
    // The measure is the product the rule compares with 1: dt = 0.003 and a spectral radius of 500
    // give 1.5.
    return {{Kind::Diverged, simulation.TimeStep() * bound.spectralRadius,
             diverged + ".\n  The leapfrog scheme is stable while "
                 "dt * max(|V_min|, V_max + 4/dx^2) < 1 (V in scheme units)" + limits +
                 ", and dt = " + FormatRoundTrip(simulation.TimeStep()) + "."}};
}

std::vector<RunWarning> SettlingWarnings(const CSimulation& simulation, const BatchOptions& options)
{
    // A diverged run has no share left in the box to speak of: its own warning says why.
    if (!options.timeAuto || simulation.HasDiverged())
        return {};
    // The observables are computed only once --time auto is known to be on and the state finite.
    const Observables o = ComputeObservables(simulation);
    if (ScatteringSettled(o))
        return {};
    // The measure is the share still in the box, so a sweep quotes the value that was farthest
    // from settling.
    return {{Kind::Unsettled, o.remaining,
             "--time auto stopped at its cap, t = " + FormatRoundTrip(simulation.Time()) +
                 ", with " + FormatRoundTrip(o.remaining) +
                 " of the packet still in the box; T and R are not final"}};
}

void Append(std::vector<RunWarning>& to, std::vector<RunWarning> more)
{
    // Moves the entries, message strings included, out of the by-value copy; they land behind
    // those already there, which keeps the order of the calls.
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<RunWarning> WarningsBeforeTheRun(const CSimulation& simulation,
                                             const BatchOptions& options)
{
    // The order of these calls is the order in which a single run says its warnings. A sweep sorts
    // by kind instead, so there the order of the enumerators counts.
    std::vector<RunWarning> warnings = StabilityWarnings(simulation, options);
    Append(warnings, CoarseWarnings(simulation, options));
    Append(warnings, LongStepWarnings(simulation));
    Append(warnings, LayerWarnings(simulation, options));
    Append(warnings, TheoryWarnings(simulation, options));
    return warnings;
}

std::vector<RunWarning> WarningsAfterTheRun(const CSimulation& simulation,
                                            const BatchOptions& options, std::int64_t steps)
{
    // At most one of the two speaks: the settling check stays silent for a diverged run.
    std::vector<RunWarning> warnings = DivergenceWarnings(simulation, steps);
    Append(warnings, SettlingWarnings(simulation, options));
    return warnings;
}

void SayWarnings(const std::vector<RunWarning>& warnings)
{
    for (const RunWarning& warning : warnings)
        Say("warning: " + warning.text);
}

void SayWarningsForValues(const std::string& name,
                          const std::vector<std::pair<std::string, std::vector<RunWarning>>>&
                              warningsByValue)
{
    // What one kind has gathered over the sweep. The worst entry is a pointer into the caller's
    // lists, which stay unchanged while the groups are in use.
    struct Group
    {
        std::string values;
        int count = 0;
        std::string worstValue;
        const RunWarning* worst = nullptr;
    };
    std::map<Kind, Group> groups;  // in the order of the kinds
    for (const auto& [value, warnings] : warningsByValue) {
        for (const RunWarning& warning : warnings) {
            Group& group = groups[warning.kind];
            // The count is tested before it goes up, so the first value gets no comma: 0.2 and
            // then 0.4 give "0.2, 0.4".
            group.values += (group.count++ == 0 ? "" : ", ") + value;
            // Measures are compared only within a kind, as their scales differ between kinds. The
            // comparison is strict, so of equal ones the earliest value stays.
            if (group.worst == nullptr || warning.measure > group.worst->measure) {
                group.worst = &warning;
                group.worstValue = value;
            }
        }
    }
    for (const auto& [kind, group] : groups) {
        // The text carries the figures of one value only, so with several values listed it must
        // say whose they are, as in "(the figures are those of strength = 0.4)".
        const std::string where =
            group.count == 1 ? "" : " (the figures are those of " + name + " = " + group.worstValue + ")";
        Say("warning: for " + name + " = " + group.values + ": " + group.worst->text + where);
    }
}

std::vector<RunWarning> TheoryResultWarnings(const TheoryColumns& theory)
{
    // Unlike the scatterer check, this can be known only from computed columns, so it needs the
    // theory to have been made.
    if (!theory.notFinite)
        return {};
    return {{Kind::NoTheory, 1.0,
             "--theory: the transmission of this potential is not finite in double precision "
             "(its values are too large for the transfer matrices); T_grid and T_continuum are "
             "empty"}};
}
