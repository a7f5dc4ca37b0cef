// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Experiment.h"
#include "sim/ExperimentRun.h"
#include "sim/Simulation.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One experiment set up and run for JavaScript: its own run in slices, so that a browser's
// worker can answer between them, ending where the native program's run ends; the wave
// function and the observables as the engine has them.
class CWebSession
{
public:
    // The experiment's text, which must read (ExperimentProblemOfText says why not).
    CWebSession(const std::string& experimentText, std::span<const Scheme> schemes);

    // At most `most` steps more of the experiment's run, rounded up to whole chunks of the step
    // loop (where it asks whether the packet has left, as the native run does); the steps done.
    std::int64_t RunSlice(std::int64_t most);
    // The experiment's run has come to its end: its steps, or the packet has left.
    bool Finished() const { return m_finished; }
    // steps steps more, whatever the experiment's length.
    std::int64_t RunSteps(std::int64_t steps);

    // re and im of every point, in the grid's order.
    std::vector<double> Psi() const;
    const CSimulation& Simulation() const { return m_simulation; }

private:
    std::span<const Scheme> m_schemes;
    Experiment m_experiment;
    CSimulation m_simulation;
    ExperimentEnd m_end;
    bool m_finished = false;
};

// What is wrong with an experiment's text ("line 3: energy must be ..."), empty when nothing.
std::string ExperimentProblemOfText(const std::string& text, std::span<const Scheme> schemes);
