// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchLevels.h"

#include "BatchSetUp.h"

#include "io/NumberGrammar.h"
#include "session/Session.h"
#include "spectrum/BoundStates.h"

#include <algorithm>
#include <new>
#include <stdexcept>

// Works out how many levels the options need, refuses counts that the grid or the computing limits
// rule out, and then has the session start from its levels. With nothing asked for it returns at
// once and leaves the session as it was. A returned problem carries the message and the exit
// status; a failure while computing becomes one too, by way of the exceptions caught here.
std::optional<LevelsProblem> StartFromTheLevels(CSession& session, const BatchOptions& o,
                                                std::string& note)
{
    const int needed = std::max({o.levels, o.states, o.initial.LevelsNeeded()});
    if (needed == 0)
        return std::nullopt;
    using Shortage = CSession::LevelShortage;
    const auto words = [&](const std::string& option, int count, bool withStates,
                           const Shortage& shortage) {
        if (shortage.kind == Shortage::Kind::BeyondTheGrid)
            return option + " asks for " + std::to_string(count) + " levels, but this grid has " +
                   std::to_string(shortage.most) + " (the points a step updates)";
        return option + " asks for " + std::to_string(count) +
               (withStates ? " states" : " levels") + " of " +
               std::to_string(session.Simulation().Points()) +
               " points, beyond what is computed (levels x points x (100 + levels) up to 1e9, "
               "twice as much on a ring, and at most 2e7 samples of states): at most " +
               std::to_string(shortage.most) + " on this grid";
    };
    struct Ask
    {
        std::string option;
        int count;
        bool withStates;
    };
    const Ask asks[] = {{"--levels", o.levels, false},
                        {"--states", o.states, true},
                        {"--initial " + InitialStateText(o.initial), o.initial.LevelsNeeded(), true}};
    // What no grid of these points has is said before what is too costly to compute.
    for (const Shortage::Kind kind : {Shortage::Kind::BeyondTheGrid, Shortage::Kind::BeyondTheLimits}) {
        for (const Ask& ask : asks) {
            const auto shortage = session.ShortageOfLevels(ask.count, ask.withStates);
            // With --levels too costly and --states beyond the grid, the first pass steps over
            // --levels and reports --states; a shortage of cost waits for the second pass.
            if (shortage && shortage->kind == kind)
                return LevelsProblem{words(ask.option, ask.count, ask.withStates, *shortage),
                                     kExitBadOptions};
        }
    }
    try {
        // The initial state's own need is not in this count, which is 0 when only --initial asks
        // for levels. --levels 5 with --states 3 passes 5 and true.
        session.StartFromLevels(std::max(o.levels, o.states), o.states > 0);
    } catch (const std::bad_alloc&) {
        return LevelsProblem{"out of memory", kExitFileProblem};
    } catch (const std::runtime_error& error) {
        return LevelsProblem{std::string("the levels cannot be given: ") + error.what(),
                             kExitFileProblem};
    }
    const BoundStates& levels = session.Levels();
    if (o.levels > 0 && session.Simulation().Boundary() != BoundaryPeriodic) {  // a ring has no walls
        // Looks at the first o.levels energies only, even when --states asks for more. A level
        // exactly at the wall energy is counted as well.
        const auto unbound =
            std::count_if(levels.energies.begin(), levels.energies.begin() + o.levels,
                          [&](double e) { return e >= levels.wallEnergy; });
        if (unbound > 0)
            note = "note: " + std::to_string(unbound) +
                   " of the levels lie at or above the potential at the walls (" +
                   FormatRoundTrip(levels.wallEnergy) +
                   "): the box holds them, the potential alone would not";
    }
    return std::nullopt;
}
