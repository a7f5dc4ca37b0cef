// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"

#include <optional>
#include <string>

class CSession;

// Why the levels an experiment needs could not be had: what tavon-batch says, and its exit
// status (a count beyond the grid's levels is a bad option; memory or LAPACK a file problem).
struct LevelsProblem
{
    std::string message;
    int status = 0;
};

// The levels and states the options ask for (--levels, --states, and those the initial state
// needs), then the start from the initial state. A note for the user, if any, goes to note:
// levels that lie at or above the potential at the walls.
std::optional<LevelsProblem> StartFromTheLevels(CSession& session, const BatchOptions& options,
                                                std::string& note);
