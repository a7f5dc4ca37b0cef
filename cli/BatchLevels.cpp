// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchLevels.h"

#include "BatchSetUp.h"

#include "io/NumberGrammar.h"
#include "session/Session.h"
#include "spectrum/BoundStates.h"

#include <algorithm>
#include <new>
#include <stdexcept>

std::optional<LevelsProblem> StartFromTheLevels(CSession& session, const BatchOptions& o,
                                                std::string& note)
{
    const int needed = std::max({o.levels, o.states, o.initial.LevelsNeeded()});
    if (needed == 0)
        return std::nullopt;
    const int available = session.LevelsAvailable();
    const auto tooMany = [&](const std::string& option, int count) -> std::optional<LevelsProblem> {
        if (count <= available)
            return std::nullopt;
        return LevelsProblem{option + " asks for " + std::to_string(count) +
                                 " levels, but this grid has " + std::to_string(available) +
                                 " (the points a step updates)",
                             kExitBadOptions};
    };
    const auto tooCostly = [&](const std::string& option, int count,
                               bool withStates) -> std::optional<LevelsProblem> {
        const int most = session.LevelsWithinLimits(withStates);
        if (count <= most)
            return std::nullopt;
        return LevelsProblem{
            option + " asks for " + std::to_string(count) + (withStates ? " states" : " levels") +
                " of " + std::to_string(session.Simulation().Points()) +
                " points, beyond what is computed (levels x points x (100 + levels) up to 1e9, "
                "twice as much on a ring, and at most 2e7 samples of states): at most " +
                std::to_string(most) + " on this grid",
            kExitBadOptions};
    };
    const std::string initial = "--initial " + InitialStateText(o.initial);
    for (const auto& check : {tooMany("--levels", o.levels), tooMany("--states", o.states),
                              tooMany(initial, o.initial.LevelsNeeded())}) {
        if (check)
            return check;
    }
    for (const auto& check :
         {tooCostly("--levels", o.levels, false), tooCostly("--states", o.states, true),
          tooCostly(initial, o.initial.LevelsNeeded(), true)}) {
        if (check)
            return check;
    }
    try {
        session.StartFromLevels(std::max(o.levels, o.states), o.states > 0);
    } catch (const std::bad_alloc&) {
        return LevelsProblem{"out of memory", kExitFileProblem};
    } catch (const std::runtime_error& error) {
        return LevelsProblem{std::string("the levels cannot be given: ") + error.what(),
                             kExitFileProblem};
    }
    const BoundStates& levels = session.Levels();
    if (o.levels > 0 && session.Simulation().Boundary() != BoundaryPeriodic) {  // a ring has no walls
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
