// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "ObservablesCsv.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSimulation;

// What tavon-batch warns of about one set-up and its run, as values: a single run says each
// one; a sweep says each kind once, naming the values it applies to, with the figures of the
// value where it is worst.
struct RunWarning
{
    enum class Kind {
        Unstable,      // the time step lies above the stability bound
        NotFinite,     // the potential is not finite
        Coarse,        // k dx above 0.5
        LongStep,      // a split-operator step turns a phase by more than a radian
        InLayers,      // the packet starts inside the absorbing layers
        LayersReflect, // the absorbing layers send back a share of the packet
        NoScatterer,   // --theory on a potential that is none
        NoTheory,      // --theory whose transmission is not finite (a potential too large)
        Diverged,      // the wave function is no longer finite after the run
        Unsettled,     // --time auto reached its cap before T and R were final
    };
    Kind kind;
    double measure;    // how bad: the larger, the worse
    std::string text;  // the whole message, without "warning: "
};

// Before the run: the set-up's own warnings as far as the options' outputs care.
std::vector<RunWarning> WarningsBeforeTheRun(const CSimulation& simulation,
                                             const BatchOptions& options);
// After the run of `steps` steps: divergence, and a --time auto that stopped at its cap.
std::vector<RunWarning> WarningsAfterTheRun(const CSimulation& simulation,
                                            const BatchOptions& options, std::int64_t steps);

// After the theory was made: its columns are empty where its transmission is not finite.
std::vector<RunWarning> TheoryResultWarnings(const TheoryColumns& theory);

void SayWarnings(const std::vector<RunWarning>& warnings);
// Each kind once over the values of a sweep: "for NAME = a, b, c: " and the text of the
// worst of them (which it names when there are several).
void SayWarningsForValues(const std::string& name,
                          const std::vector<std::pair<std::string, std::vector<RunWarning>>>&
                              warningsByValue);
