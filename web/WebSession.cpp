// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebSession.h"

#include "cli/BatchSetUp.h"
#include "lesson/LessonFile.h"
#include "lesson/LessonText.h"
#include "sim/ExperimentText.h"
#include "spectrum/Measurement.h"
#include "sim/StepLoop.h"

#include <algorithm>

// Turns experiment and lesson texts into plain values for a caller, and drives one session from
// set-up through stepping to measurement. The constructor reads the text, starts the state and
// fixes where the run ends; RunSlice then advances towards that end and keeps m_finished current.
// Psi, Theory and the measurements work on whatever state the session has reached. Problems come
// back as strings, empty on success.
std::string ExperimentProblemOfText(const std::string& text, std::span<const Scheme> schemes)
{
    const ExperimentReading reading = ReadExperiment(text, schemes);
    if (reading.experiment)
        return {};
    return reading.line > 0 ? "line " + std::to_string(reading.line) + ": " + reading.problem
                            : reading.problem;
}

WebLesson LessonOfText(const std::string& text, std::span<const Scheme> schemes)
{
    WebLesson web;
    const LessonReading reading = ReadLesson(text, schemes);
    if (!reading.lesson) {
        web.problem = LessonProblemText(reading);
        return web;
    }
    const Lesson& lesson = *reading.lesson;
    web.experimentText = ExperimentText(lesson.experiment);
    web.titleEnglish = lesson.Title("en");
    web.titlePolish = lesson.Title("");
    web.notesEnglish = lesson.Notes("en");
    web.notesPolish = lesson.Notes("");
    return web;
}

CWebSession::CWebSession(const std::string& experimentText, std::span<const Scheme> schemes)
    : m_session(schemes)
{
    const Experiment experiment = *ReadExperiment(experimentText, schemes).experiment;
    m_session.SetUp(experiment);
    if (m_session.StartFromTheInitialState()) {
        m_problem = "initial " + InitialStateText(experiment.initial) +
                    " asks for more levels than this grid gives";
        // Marks the run as over so that RunSlice does nothing; m_end is never filled in on this
        // path.
        m_finished = true;
        return;
    }
    m_end = EndOfTheExperiment(m_session.Experiment(), schemes, m_session.Simulation());
    // An experiment of zero steps is finished before its first slice.
    m_finished = m_session.Simulation().StepCount() >= m_end.steps;
}

std::int64_t CWebSession::RunSlice(std::int64_t most)
{
    if (m_finished)
        return 0;
    const CSimulation& simulation = m_session.Simulation();
    const std::int64_t chunk =
        StepsPerChunk(simulation.Points(), simulation.Propagator().WorkPerPoint());
    // Rounds up to whole chunks, with at least one step asked so that a slice always advances.
    // With a chunk of 64, most = 100 gives (100 + 63) / 64 * 64 = 128; if only 50 steps are left,
    // 50 are asked.
    const std::int64_t whole = (std::max<std::int64_t>(most, 1) + chunk - 1) / chunk * chunk;
    const std::int64_t left = m_end.steps - simulation.StepCount();
    const std::int64_t asked = std::min(whole, left);
    StepLoopHooks hooks;
    hooks.finished = m_end.finished;
    const std::int64_t done = m_session.Run(asked, hooks);
    // Fewer steps than asked means the run was stopped early, which ends it even though StepCount
    // is still below m_end.steps.
    m_finished = done < asked || simulation.StepCount() >= m_end.steps;
    return done;
}

std::int64_t CWebSession::RunSteps(std::int64_t steps)
{
    // Passes no hooks and ignores m_finished, so it goes on past the experiment's end; a negative
    // count runs nothing.
    return m_session.Run(std::max<std::int64_t>(steps, 0));
}

std::vector<double> CWebSession::Psi() const
{
    std::vector<double> psi;
    const CSimulation& simulation = m_session.Simulation();
    // Two doubles a point: point i lies at 2i and 2i + 1.
    psi.reserve(2 * static_cast<std::size_t>(simulation.Points()));
    for (int i = 0; i < simulation.Points(); ++i) {
        psi.push_back(simulation.Psi()[i].re);
        psi.push_back(simulation.Psi()[i].im);
    }
    return psi;
}

std::optional<TheoryTransmission> CWebSession::Theory() const
{
    BatchOptions options;
    options.theory = true;
    options.physics = m_session.Experiment().physics;
    return TheoryFor(m_session.Simulation(), options).values;
}

CWebSession::Measured CWebSession::MeasurePosition(std::uint64_t seed)
{
    CMeasurementDraws draws(seed);
    // The :: reaches the free function, which the member of the same name would otherwise hide.
    const PositionOutcome outcome = ::MeasurePosition(m_session.Simulation(), draws.Next());
    return {outcome.x, outcome.point, {}};
}

CWebSession::Measured CWebSession::MeasureEnergy(std::uint64_t seed)
{
    CMeasurementDraws draws(seed);
    const EnergyOutcome outcome =
        ::MeasureEnergy(m_session.Simulation(), m_session.LevelsWithinLimits(true), draws.Next());
    // On a problem the value and index are only zeros, so callers must look at problem first.
    if (const auto problem = UnmeasuredEnergyProblem(outcome))
        return {0.0, 0, *problem};
    return {outcome.energy, outcome.level, {}};
}
