// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/Session.h"
#include "sim/PlaneWaveTransmission.h"
#include "sim/ExperimentRun.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One experiment set up and run for JavaScript, through the session as tavon-batch sets it
// up (the start from the levels the initial state needs included): its own run in slices, so
// that a browser's worker can answer between them, ending where the native program's run ends;
// the wave function and the observables as the engine has them.
class CWebSession
{
public:
    // The experiment's text, which must read (ExperimentProblemOfText says why not).
    CWebSession(const std::string& experimentText, std::span<const Scheme> schemes);
    // Why its initial state cannot start (the grid has too few levels for it); empty when
    // it did. The session is then not to be run.
    const std::string& Problem() const { return m_problem; }

    // At most `most` steps more of the experiment's run, rounded up to whole chunks of the step
    // loop (where it asks whether the packet has left, as the native run does); the steps done.
    std::int64_t RunSlice(std::int64_t most);
    // The experiment's run has come to its end: its steps, or the packet has left.
    bool Finished() const { return m_finished; }
    // steps steps more, whatever the experiment's length.
    std::int64_t RunSteps(std::int64_t steps);

    // re and im of every point, in the grid's order.
    std::vector<double> Psi() const;
    // A measurement of the present state as tavon-batch --measure makes it (a seeded draw by
    // the Born rule), leaving the state it gives: the outcome (x in box units and its point, or
    // the energy in energy units and its level), or what keeps the energy from being measured.
    struct Measured
    {
        double value = 0.0;
        int index = 0;
        std::string problem;
    };
    Measured MeasurePosition(std::uint64_t seed);
    Measured MeasureEnergy(std::uint64_t seed);

    // The theory's transmission of the packet (tavon-batch's --theory columns): none for a
    // potential that is no scatterer or whose average is not finite.
    std::optional<TheoryTransmission> Theory() const;
    const CSimulation& Simulation() const { return m_session.Simulation(); }

private:
    CSession m_session;
    ExperimentEnd m_end;
    bool m_finished = false;
    std::string m_problem;
};

// What is wrong with an experiment's text ("line 3: energy must be ..."), empty when nothing.
std::string ExperimentProblemOfText(const std::string& text, std::span<const Scheme> schemes);
// The experiment's text of a lesson's text, or what is wrong with the lesson ("line 3: ...").
struct WebLesson
{
    std::string experimentText;
    std::string problem;
    std::string titleEnglish, titlePolish, notesEnglish, notesPolish;
};
WebLesson LessonOfText(const std::string& text, std::span<const Scheme> schemes);
