// SPDX-License-Identifier: GPL-3.0-or-later
#include "Session.h"

#include "spectrum/StationaryStart.h"

#include <algorithm>
#include <utility>

// Takes one experiment through a simulation: the set-up starts its packet, an optional second
// stage computes levels and restarts from them, and the run functions advance the steps. SetUp
// comes first, as it drops the previous experiment's levels and start. m_scheme tracks the
// propagator in m_simulation, so a new one is made only when the scheme changes. The span of
// schemes must not be empty and must outlive the session.
CSession::CSession(std::span<const Scheme> schemes)
    : m_schemes(schemes),
      m_scheme(&schemes.front()),
      m_simulation(m_scheme->make())
{
}

void CSession::SetUp(::Experiment experiment)
{
    m_experiment = std::move(experiment);
    m_levels = BoundStates{};
    m_fromStates = false;
    const Scheme* scheme = SchemeNamed(m_experiment.scheme, m_schemes);
    if (scheme != m_scheme) {
        m_simulation.UsePropagator(scheme->make());
        // Moved only once the new propagator is in place, so an exception from make() leaves it at
        // the old scheme.
        m_scheme = scheme;
    }
    m_simulation.SetThreads(m_threads, m_threadUse);
    m_simulation.SetUp(m_experiment.Request());
}

void CSession::SetThreads(int count, ThreadUse use)
{
    // A count of 0 or less becomes 1.
    m_threads = std::max(1, count);
    m_threadUse = use;
    m_simulation.SetThreads(m_threads, m_threadUse);
}

int CSession::LevelsAvailable() const
{
    return LevelCount(m_simulation);
}

int CSession::LevelsWithinLimits(bool withStates) const
{
    return MostLevelsWithinLimits(m_simulation, withStates);
}

std::optional<CSession::LevelShortage> CSession::ShortageOfLevels(int count, bool withStates) const
{
    // With 30 levels on the grid and 12 within the limits, a count of 40 gives BeyondTheGrid and
    // 30, 20 gives BeyondTheLimits and 12, and 12 passes.
    if (const int available = LevelsAvailable(); count > available)
        return LevelShortage{LevelShortage::Kind::BeyondTheGrid, available};
    if (const int most = LevelsWithinLimits(withStates); count > most)
        return LevelShortage{LevelShortage::Kind::BeyondTheLimits, most};
    return std::nullopt;
}

void CSession::StartFromLevels(int count, bool withStates)
{
    const InitialState& initial = m_experiment.initial;
    const int needed = std::max(count, initial.LevelsNeeded());
    if (needed == 0)
        return;
    // A start other than the packet needs the states themselves, so they are computed even when
    // the caller asks for levels alone.
    m_levels = ComputeBoundStates(m_simulation, needed, withStates || !initial.IsPacket());
    StartFromStates(m_simulation, initial, m_levels);
    m_fromStates = !initial.IsPacket();
}

std::optional<CSession::LevelShortage> CSession::StartFromTheInitialState()
{
    const InitialState& initial = m_experiment.initial;
    if (initial.IsPacket())
        return std::nullopt;
    if (auto shortage = ShortageOfLevels(initial.LevelsNeeded(), true))
        return shortage;
    // A count of 0 leaves the number to the initial state's own need.
    StartFromLevels(0, true);
    return std::nullopt;
}

void CSession::KeepThePacket()
{
    m_experiment.initial = InitialState{};
    m_fromStates = false;
}

SetUpWarnings CSession::Warnings() const
{
    SetUpWarnings warnings = m_simulation.Warnings();
    if (m_fromStates) {
        warnings.kdx = 0.0;
        warnings.layerReflection = 0.0;
    }
    return warnings;
}

void CSession::SetAbsorbingLayers(double width)
{
    m_experiment.physics.absorbingWidth = width;
    if (!m_simulation.Empty())
        m_simulation.SetAbsorbingLayers(width);
}

std::optional<std::int64_t> CSession::StepsOfTheRun() const
{
    return m_experiment.StepsOfTheRun(m_schemes);
}

std::int64_t CSession::Run(std::int64_t steps, const StepLoopHooks& hooks)
{
    return RunSteps(m_simulation, steps, hooks);
}

std::int64_t CSession::RunTheExperiment(StepLoopHooks hooks)
{
    // Without the leading :: the name would find this member, which hides the free function.
    return ::RunTheExperiment(m_simulation, m_experiment, m_schemes, std::move(hooks));
}
