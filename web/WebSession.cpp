// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebSession.h"

#include "sim/ExperimentText.h"
#include "sim/StepLoop.h"

#include <algorithm>

std::string ExperimentProblemOfText(const std::string& text, std::span<const Scheme> schemes)
{
    const ExperimentReading reading = ReadExperiment(text, schemes);
    if (reading.experiment)
        return {};
    return reading.line > 0 ? "line " + std::to_string(reading.line) + ": " + reading.problem
                            : reading.problem;
}

CWebSession::CWebSession(const std::string& experimentText, std::span<const Scheme> schemes)
    : m_schemes(schemes),
      m_experiment(*ReadExperiment(experimentText, schemes).experiment),
      m_simulation(SchemeNamed(m_experiment.scheme, schemes)->make())
{
    m_simulation.SetUp(m_experiment.Request());
    m_end = EndOfTheExperiment(m_experiment, m_schemes, m_simulation);
    m_finished = m_simulation.StepCount() >= m_end.steps;
}

std::int64_t CWebSession::RunSlice(std::int64_t most)
{
    if (m_finished)
        return 0;
    const std::int64_t chunk =
        StepsPerChunk(m_simulation.Points(), m_simulation.Propagator().WorkPerPoint());
    const std::int64_t whole = (std::max<std::int64_t>(most, 1) + chunk - 1) / chunk * chunk;
    const std::int64_t left = m_end.steps - m_simulation.StepCount();
    const std::int64_t asked = std::min(whole, left);
    StepLoopHooks hooks;
    hooks.finished = m_end.finished;
    const std::int64_t done = ::RunSteps(m_simulation, asked, hooks);
    m_finished = done < asked || m_simulation.StepCount() >= m_end.steps;
    return done;
}

std::int64_t CWebSession::RunSteps(std::int64_t steps)
{
    return ::RunSteps(m_simulation, std::max<std::int64_t>(steps, 0));
}

std::vector<double> CWebSession::Psi() const
{
    std::vector<double> psi;
    psi.reserve(2 * static_cast<std::size_t>(m_simulation.Points()));
    for (int i = 0; i < m_simulation.Points(); ++i) {
        psi.push_back(m_simulation.Psi()[i].re);
        psi.push_back(m_simulation.Psi()[i].im);
    }
    return psi;
}
