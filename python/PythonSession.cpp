// SPDX-License-Identifier: GPL-3.0-or-later
#include "PythonSession.h"

#include "cli/BatchLevels.h"
#include "cli/CaptionTheory.h"
#include "cli/BatchSetUp.h"
#include "plot/FramePicture.h"
#include "plot/PlotGeometry.h"
#include "sim/InitialState.h"
#include "sim/Observables.h"
#include "spectrum/StationaryStart.h"

#include <sstream>
#include <stdexcept>

// Drives one simulation session for Python: it sets the session up from an experiment, works out
// how far to run, runs it with optional recording, and draws pictures of the present state.
// StepsFor gives both the step count and the flag that Run and WarningsAfterTheRun take. The
// theory's values and the teaching view's scales are made on first need and kept in the session
// for later calls.
CPythonSession::CPythonSession(CPythonExperiment experiment, int threads, ThreadUse use)
    : m_experiment(std::move(experiment))
{
    m_session.SetThreads(threads, use);
    SetUp(m_session, m_experiment);
}

CPythonSession::Claim::Claim(const CPythonSession& session) : m_session(session)
{
    // Throwing here leaves the holder's claim intact: a constructor that throws has no destructor
    // run, so the flag is not cleared. The flag is a plain bool, which is why the GIL must be
    // held.
    if (session.m_inUse)
        throw std::runtime_error("this Session is in use by another thread (a run releases the "
                                 "GIL); use a Session from one thread at a time, or one Session "
                                 "a thread");
    session.m_inUse = true;
}

void CPythonSession::SetUp(CSession& session, const CPythonExperiment& experiment)
{
    // The simulation has to exist before it can be started from its levels.
    session.SetUp(experiment.Value());
    std::string note;
    if (const auto problem = StartFromTheLevels(session, experiment.Options(), note))
        throw std::invalid_argument(problem->message);
}

std::int64_t CPythonSession::StepsFor(const Length& length, bool& untilThePacketHasLeft) const
{
    const std::int64_t done = m_session.Simulation().StepCount();
    untilThePacketHasLeft = false;
    switch (length.kind) {
    case Length::Kind::Experiment: {
        const BatchOptions& options = m_experiment.Options();
        untilThePacketHasLeft = options.timeAuto;
        // The experiment's length counts from step 0: with 1000 steps asked for and 400 done, 600
        // remain, and a session already past the end gets 0 rather than a negative count.
        return std::max<std::int64_t>(0, options.steps - done);
    }
    // These are steps beyond the present one, so nothing done is subtracted. Going through With
    // gives the value the option reader's checks and messages.
    case Length::Kind::Steps: return m_experiment.With({{"steps", length.value}}).steps;
    case Length::Kind::Time:
        return std::max<std::int64_t>(0, m_experiment.With({{"time", length.value}}).steps - done);
    case Length::Kind::Auto:
        untilThePacketHasLeft = true;
        return std::max<std::int64_t>(0, m_experiment.With({{"time", "auto"}}).steps - done);
    }
    return 0;
}

const TheoryColumns& CPythonSession::Theory(bool shown)
{
    if (!shown) {
        // Static, because the caller gets a reference that must outlive this call.
        static const TheoryColumns none;
        return none;
    }
    if (!m_theory) {
        BatchOptions options = m_experiment.Options();
        // Switched on here whatever the experiment's own options say, since the caller has asked
        // for the theory.
        options.theory = true;
        m_theory = TheoryFor(m_session.Simulation(), options);
    }
    return *m_theory;
}

std::vector<RunWarning> CPythonSession::WarningsAfterTheRun(bool untilThePacketHasLeft) const
{
    BatchOptions options = m_experiment.Options();
    // The flag of the run just made replaces the experiment's own, as the run may have been given
    // another length.
    options.timeAuto = untilThePacketHasLeft;
    const CSimulation& simulation = m_session.Simulation();
    return ::WarningsAfterTheRun(simulation, options, simulation.StepCount());
}

ObservableColumns CPythonSession::SeriesColumns(bool theory)
{
    return ::SeriesColumns(Theory(theory));
}

std::int64_t CPythonSession::Run(std::int64_t steps, bool untilThePacketHasLeft, std::int64_t every,
                                 const std::function<bool()>& stop,
                                 std::vector<Observables>* observed)
{
    StepLoopHooks hooks;
    // Without both an interval and a place to put them, no observables are computed.
    if (every > 0 && observed != nullptr) {
        hooks.every = every;
        hooks.observe = [observed](const CSimulation& simulation) {
            observed->push_back(ComputeObservables(simulation));
        };
        // Keeps the final state too when the steps are no multiple of the interval.
        hooks.observeLast = true;
    }
    hooks.stop = stop;
    const CSimulation& simulation = m_session.Simulation();
    if (untilThePacketHasLeft)
        hooks.finished = [&] { return PacketHasLeft(simulation); };
    return m_session.Run(steps, hooks);
}

BatchOptions CPythonSession::PictureOptionsFor(const std::vector<OptionValue>& options)
{
    // The name only makes the reader see a request for a picture; Picture and PictureFile return
    // their result in memory.
    std::vector<OptionValue> withPicture = {{"png", "picture.png"}};
    withPicture.insert(withPicture.end(), options.begin(), options.end());
    BatchOptions read = m_experiment.With(withPicture);
    const PictureOptions& picture = read.picture;
    // With the same picture options and theory switch the existing scales are kept, so they carry
    // on from picture to picture; a change in either makes new ones.
    if (!picture.teachingView ||
        (m_teaching && m_teachingFor == picture && m_teachingTheory == read.theory))
        return read;
    // New scales from the set-up's state, as tavon-batch's first frame: of this session when
    // it has not moved, else of the same set-up made again.
    m_teaching = std::make_unique<CTeachingPicture>();
    m_teachingFor = picture;
    m_teachingTheory = read.theory;
    m_teaching->ShowParts(picture);
    m_teaching->SetUnits(picture.units);
    m_teaching->SetLevelShares(LevelShares(read.initial));
    if (read.theory) {
        const CaptionTheory caption = CaptionTheoryFor(m_session.Simulation(), read, Theory(true));
        m_teaching->SetTheoryTransmission(caption.transmission, caption.spectral);
    }
    if (m_session.Simulation().StepCount() == 0) {
        m_teaching->Observe(m_session.Simulation());
    } else {
        // A second session, set up afresh and dropped after one look, gives the scales the same
        // start whether the first picture is asked for before or after a run.
        CSession start;
        SetUp(start, m_experiment);
        m_teaching->Observe(start.Simulation());
    }
    return read;
}

QImage CPythonSession::Picture(const std::vector<OptionValue>& options)
{
    const BatchOptions read = PictureOptionsFor(options);
    QImage image(read.picture.width, read.picture.height, QImage::Format_RGB32);
    // The plain view gets a null teaching picture, even if one is kept from an earlier call.
    DrawFrame(image, PlotGeometry::ForClientSize(image.width(), image.height()),
              m_session.Simulation(), read.picture.teachingView ? m_teaching.get() : nullptr);
    return image;
}

QByteArray CPythonSession::PictureFile(const std::vector<OptionValue>& options)
{
    const BatchOptions read = PictureOptionsFor(options);
    const QSize size(read.picture.width, read.picture.height);
    return EncodeFrame(
        PictureFormat::Png, size, PlotGeometry::ForClientSize(size.width(), size.height()),
        m_session.Simulation(), read.picture.teachingView ? m_teaching.get() : nullptr);
}
