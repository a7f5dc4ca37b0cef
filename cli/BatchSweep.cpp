// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSweep.h"

#include "BatchSetUp.h"
#include "InterruptSignals.h"
#include "ObservablesCsv.h"
#include "ProgressMeter.h"
#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "io/OutputFile.h"
#include "sim/ExperimentRun.h"
#include "sim/InputLimits.h"
#include "sim/Observables.h"
#include "sim/Leapfrog.h"
#include "sim/Simulation.h"
#include "sim/StepLoop.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <limits>
#include <cmath>
#include <mutex>
#include <thread>

// Runs one simulation per swept value on a pool of threads and writes the results as a table, with
// a plot if asked. Execute opens the outputs, RunAll deals this shard's indices out to the
// threads, and each RunValue fills its own slot, so rows come out in index order whichever thread
// ends first. The stop function is asked between values and inside the step loop; by default it
// looks for a received signal. Targets are replaced only after everything has been computed and
// finished. The options, values and schemes are not copied and must outlive the sweep.
CBatchSweep::CBatchSweep(const BatchOptions& options, const CDoubleArray& values,
                         std::span<const Scheme> schemes)
    : m_options(options),
      m_values(values),
      m_schemes(schemes),
      m_stop([] { return CInterruptSignals::Received() != 0; })
{
}

BatchOptions CBatchSweep::OptionsFor(int index) const
{
    BatchOptions single = m_options;
    const double value = m_options.sweep->Value(index);
    switch (m_options.sweep->quantity) {
    case SweepRange::Quantity::Strength: single.strength = value; break;
    case SweepRange::Quantity::Energy: single.physics.energy = value; break;
    case SweepRange::Quantity::Width: single.physics.width = value; break;
    case SweepRange::Quantity::Start:
        single.physics.start = value;
        single.start = value;  // file potentials take their start here
        break;
    // Rounded, not cut off: a value that arithmetic left at 199.9999 means 200 points, not 199.
    case SweepRange::Quantity::Points: single.points = static_cast<int>(std::lround(value)); break;
    }
    // Each value to the same time, whatever its dt (the table's steps all reach it).
    single.steps = StepsOfTheRun(single, m_schemes).value_or(0);
    return single;
}

std::vector<int> CBatchSweep::Indices() const
{
    std::vector<int> indices;
    // Shards count from 1 and share the values in turn: shard 2 of 3 over 8 values runs 1, 4 and
    // 7. A shard number above the count gets an empty list.
    for (int i = m_options.shard - 1; i < m_options.sweep->count; i += m_options.shards)
        indices.push_back(i);
    return indices;
}

bool CBatchSweep::RunValue(int index, ValueRun& run) const
{
    const BatchOptions single = OptionsFor(index);
    // The method must be in the scheme table, as the lookup's result is used unchecked.
    CSimulation simulation(SchemeNamed(single.method, m_schemes)->make());
    // The cores the values running at once leave for each.
    const int running = std::max(1, std::min(m_options.jobs, m_options.sweep->count));
    simulation.SetThreads(std::max(1, m_options.threads / running), m_options.threadUse);
    const Experiment experiment = BatchExperiment(single, ValuesOf(m_values));
    if (!SetUpBatchSimulation(simulation, experiment))
        return false;
    // Asked before the steps, while the simulation still holds its starting state.
    run.warnings = WarningsBeforeTheRun(simulation, single);
    StepLoopHooks hooks;
    hooks.stop = m_stop;
    RunTheExperiment(simulation, experiment, m_schemes, std::move(hooks));
    run.result = ComputeObservables(simulation);
    run.theory = TheoryFor(simulation, single);
    const std::vector<RunWarning> theory = TheoryResultWarnings(run.theory);
    run.warnings.insert(run.warnings.end(), theory.begin(), theory.end());
    const std::vector<RunWarning> after = WarningsAfterTheRun(simulation, single, single.steps);
    run.warnings.insert(run.warnings.end(), after.begin(), after.end());
    return true;
}

bool CBatchSweep::RunAll(const std::vector<int>& indices, std::vector<ValueRun>& runs) const
{
    // Sized before any thread starts: each thread then writes only to its own elements, without a
    // lock and without the vector moving.
    runs.assign(indices.size(), ValueRun{});
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> finished{0};
    std::atomic<bool> failed{false};
    std::mutex progressLock;
    CProgressMeter progress(static_cast<std::int64_t>(indices.size()), "value");
    const auto work = [&] {
        // The atomic counter gives each index to one thread. After a failure no new value starts,
        // but those already running go on to their end.
        for (std::size_t k = next++; k < indices.size() && !failed; k = next++) {
            if (m_stop())
                return;
            if (!RunValue(indices[k], runs[k]))
                failed = true;
            const std::int64_t done = ++finished;
            const std::lock_guard<std::mutex> lock(progressLock);
            progress.Update(done);
        }
    };
    const int threads = std::min<int>(m_options.jobs, static_cast<int>(indices.size()));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 jobs and 2 values make one extra
    // thread. An empty list starts none, and work() returns at once.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
    if (CInterruptSignals::Received() != 0)
        progress.Interrupted();
    // A stop is not a failure: the result is then true though some slots are still empty, so
    // callers must ask about the stop themselves.
    return !failed;
}

void CBatchSweep::SayWarnings(const std::vector<int>& indices,
                              const std::vector<ValueRun>& runs) const
{
    std::vector<std::pair<std::string, std::vector<RunWarning>>> byValue;
    for (std::size_t k = 0; k < indices.size(); ++k)
        byValue.emplace_back(m_options.sweep->Text(indices[k]), runs[k].warnings);
    SayWarningsForValues(m_options.sweep->name, byValue);
}

void CBatchSweep::WarnIfEndTimesDiffer() const
{
    // With a time given, OptionsFor already picks each value's steps to reach it.
    if (m_options.time)
        return;
    double earliest = std::numeric_limits<double>::infinity();
    double latest = -earliest;
    // Goes over the whole sweep, not just this shard's part, so every shard gives the same
    // warning.
    for (int i = 0; i < m_options.sweep->count; ++i) {
        const BatchOptions single = OptionsFor(i);
        const double end = CLeapfrog::TimeAfter(TimeStepOf(single), single.steps);
        earliest = std::min(earliest, end);
        latest = std::max(latest, end);
    }
    if (earliest == latest)
        return;
    Say("warning: every value runs " + std::to_string(m_options.steps) +
        " steps, but their time steps differ, so the rows are read at different times, t = " +
        FormatRoundTrip(earliest) + " to " + FormatRoundTrip(latest) +
        " (the column t); --time T runs every value to the same time");
}

std::optional<std::vector<CBatchSweep::Row>> CBatchSweep::Rows() const
{
    const std::vector<int> indices = Indices();
    std::vector<ValueRun> runs;
    // Without the second question, a stopped sweep would return rows that were never computed.
    if (!RunAll(indices, runs) || m_stop())
        return std::nullopt;
    std::vector<Row> rows;
    for (std::size_t k = 0; k < indices.size(); ++k)
        rows.push_back({m_options.sweep->Text(indices[k]), m_options.sweep->Value(indices[k]),
                        runs[k].result, runs[k].theory});
    return rows;
}

int CBatchSweep::Execute(const PlotMaker& plot)
{
    // The handlers are in place before the first temporary file exists.
    const CInterruptSignals interrupts;
    const std::string path =
        m_options.csvPath.empty() ? std::string(COutputFile::kStandardOutput) : m_options.csvPath;
    COutputFile table(path);
    // The open of a pipe whose reader never came is given up on a signal: the end by it.
    if (!table.Open()) {
        if (CInterruptSignals::Received() != 0)
            CInterruptSignals::ReRaise();
        Say(table.ErrorText());
        return kExitFileProblem;
    }
    std::unique_ptr<COutputFile> plotFile;
    if (!m_options.plotPath.empty()) {
        plotFile = std::make_unique<COutputFile>(m_options.plotPath);
        if (!plotFile->Open()) {
            // ReRaise ends the process, so the table's temporary file has to be removed before it.
            table.Discard();
            if (CInterruptSignals::Received() != 0)
                CInterruptSignals::ReRaise();
            Say(plotFile->ErrorText());
            return kExitFileProblem;
        }
    }
    // After a signal: both outputs given up, the old files as they were, the end by the signal.
    const auto endIfInterrupted = [&] {
        if (CInterruptSignals::Received() == 0)
            return;
        table.Discard();
        if (plotFile)
            plotFile->Discard();
        CInterruptSignals::ReRaise();
    };
    WarnIfEndTimesDiffer();
    const std::vector<int> indices = Indices();
    std::vector<ValueRun> runs;
    const bool ran = RunAll(indices, runs);
    // Comes before the test of ran and before any row is written, since an interrupted RunAll can
    // return true with values left out.
    endIfInterrupted();
    if (!ran)
        return kExitFileProblem;

    SayWarnings(indices, runs);
    WriteSweepHeader(table.Stream(), m_options.sweep->name, TheoryColumns{m_options.theory, {}},
                     m_options.picture.units);
    std::vector<Row> rows;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        rows.push_back({m_options.sweep->Text(indices[k]), m_options.sweep->Value(indices[k]),
                        runs[k].result, runs[k].theory});
        WriteSweepRow(table.Stream(), rows.back().value, runs[k].result, runs[k].theory,
                      m_options.picture.units);
    }
    if (plotFile) {
        // Rendering has no chunks to stop between: a signal ends it at once.
        CInterruptSignals::EndAtOnce({table.Temporary(), plotFile->Temporary()});
        // A plot path needs a plot maker: calling the default, empty one throws. An empty picture
        // ends the run before any Replace, so the old table stays as well.
        const std::string picture = plot(rows);
        // Back to signals that are only noted, so that the check after Finish can discard both
        // files itself.
        CInterruptSignals::EndAtNextCheck();
        if (picture.empty()) {
            Say("cannot write " + EscapeNativeBytes(m_options.plotPath) +
                ": the plot could not be made");
            return kExitFileProblem;
        }
        plotFile->Stream().write(picture.data(), static_cast<std::streamsize>(picture.size()));
    }
    // Both finished before either replaces its file: a failure leaves both old files.
    for (COutputFile* file : {&table, plotFile.get()}) {
        if (file != nullptr && !file->Finish()) {
            Say(file->ErrorText());
            return kExitFileProblem;
        }
    }
    // The last look for a signal. None is made between the two replacements, where ending would
    // leave a new table beside an old plot.
    endIfInterrupted();
    for (COutputFile* file : {&table, plotFile.get()}) {
        if (file != nullptr && !file->Replace()) {
            Say(file->ErrorText());
            return kExitFileProblem;
        }
    }
    return kExitDone;
}
