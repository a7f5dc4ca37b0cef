// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PythonExperiment.h"

#include "cli/ObservableColumns.h"
#include "cli/ObservablesCsv.h"
#include "cli/RunWarnings.h"
#include "plot/PictureOptions.h"
#include "plot/TeachingPicture.h"
#include "session/Session.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One experiment set up as tavon-batch sets it up (the scheme, the packet, the start from the
// levels the initial state needs) and run through the one step loop, for the Python module.
// Its tables are tavon-batch's rows, so the numbers are the program's own.
class CPythonSession
{
public:
    // How long a run goes on: the experiment's own length, steps more, until the clock reaches
    // a time, or until the packet has left the box.
    struct Length
    {
        enum class Kind { Experiment, Steps, Time, Auto } kind = Kind::Experiment;
        std::string value;  // the steps or the time, as the options give them
    };

    // Throws std::invalid_argument with tavon-batch's message when the levels the initial
    // state needs cannot be had.
    // The runs' steps use that many threads (the same bits with any count).
    explicit CPythonSession(CPythonExperiment experiment, int threads = 1,
                            ThreadUse use = ThreadUse::Given);

    // The steps the length asks for from the present step; throws std::invalid_argument with
    // the options' message. Then whether the packet's leaving ends the run.
    std::int64_t StepsFor(const Length& length, bool& untilTheSetUpIsDone) const;
    // Runs steps steps; every > 0 also keeps the observables of the start, every `every`
    // steps and the last, as --series writes them. stop is asked between chunks. The steps
    // done.
    std::int64_t Run(std::int64_t steps, bool untilThePacketHasLeft, std::int64_t every,
                     const std::function<bool()>& stop, std::vector<Observables>* observed);
    // What tavon-batch warns of after a run to the present step: divergence, and a run until
    // the packet has left that stopped at its cap with some of it still in the box.
    std::vector<RunWarning> WarningsAfterTheRun(bool untilThePacketHasLeft) const;
    // The --series columns, with --theory's when theory, and the theory's values of the run.
    ObservableColumns SeriesColumns(bool theory);
    const TheoryColumns& Theory(bool shown);

    // The picture tavon-batch's --png draws with these options (a --size, --view and the
    // parts): its pixels, or PNG bytes. A teaching view's scales start from the set-up and
    // grow with each picture drawn of the session, as the frames of an animation.
    QImage Picture(const std::vector<OptionValue>& options);
    QByteArray PictureFile(const std::vector<OptionValue>& options);

    // A session is used by one thread at a time: its runs release the GIL, and a call from
    // another thread meanwhile would drive the same step threads and read a state being
    // written. Claimed with the GIL held, so that two claims cannot cross; a second claim
    // throws std::runtime_error, which Python sees as RuntimeError.
    class Claim
    {
    public:
        explicit Claim(const CPythonSession& session);
        ~Claim() { m_session.m_inUse = false; }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

    private:
        const CPythonSession& m_session;
    };

    const CPythonExperiment& Experiment() const { return m_experiment; }
    const CSimulation& Simulation() const { return m_session.Simulation(); }
    const CSession& Session() const { return m_session; }

private:
    // Sets a session up from the experiment, started from its levels.
    static void SetUp(CSession& session, const CPythonExperiment& experiment);
    // The picture's options read, and the teaching view's scales ready for them.
    BatchOptions PictureOptionsFor(const std::vector<OptionValue>& options);

    CPythonExperiment m_experiment;
    CSession m_session;
    std::optional<TheoryColumns> m_theory;
    // The teaching view's scales and the picture options they were made for.
    std::unique_ptr<CTeachingPicture> m_teaching;
    std::optional<PictureOptions> m_teachingFor;
    bool m_teachingTheory = false;
    mutable bool m_inUse = false;
};
