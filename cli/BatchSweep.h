// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"

#include "io/DoubleArray.h"
#include "ObservablesCsv.h"
#include "RunWarnings.h"

#include "sim/Observables.h"
#include "sim/SchemeTable.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A sweep: the same set-up once per value of one quantity, each run for --steps steps or to
// --time, one table row per value in value order. The values run in parallel threads, each on its own
// simulation; every row is the single run's result to the last bit, whatever the number of
// threads.
class CBatchSweep
{
public:
    // One value's row: the value, its observables and the theory's columns.
    struct Row
    {
        std::string value;
        double number;
        Observables observables;
        TheoryColumns theory;
    };
    // Makes the plot of the rows (the file's bytes); empty when it cannot.
    using PlotMaker = std::function<std::string(const std::vector<Row>& rows)>;

    // Each value's run takes its scheme from the table.
    CBatchSweep(const BatchOptions& options, const CDoubleArray& values,
                std::span<const Scheme> schemes);

    // The exit status; a signal ends the process (see CBatchRun::Execute). With --plot, the
    // plot maker draws the rows, and the plot and the table replace their files together.
    int Execute(const PlotMaker& plot = {});

    // The options of the single run for the value with this index.
    BatchOptions OptionsFor(int index) const;

    // Asked between chunks of each value's run, in every thread; true ends the sweep. By
    // default: a signal was received.
    void SetStop(std::function<bool()> stop) { m_stop = std::move(stop); }
    // The rows of every value this shard runs, without writing them; none when a set-up ran
    // out of memory or the stop ended the sweep.
    std::optional<std::vector<Row>> Rows() const;

private:
    // What one value's run gives: its row's numbers and what it warns of.
    struct ValueRun
    {
        Observables result;
        TheoryColumns theory;
        std::vector<RunWarning> warnings;
    };

    // The indices this shard runs: K - 1, K - 1 + N, ...
    std::vector<int> Indices() const;
    // Runs one value; false when the set-up ran out of memory.
    bool RunValue(int index, ValueRun& run) const;
    bool RunAll(const std::vector<int>& indices, std::vector<ValueRun>& runs) const;
    // Each kind of warning once, naming the values it applies to.
    void SayWarnings(const std::vector<int>& indices, const std::vector<ValueRun>& runs) const;
    // With --steps, values whose time steps differ end at different times: says so.
    void WarnIfEndTimesDiffer() const;

    const BatchOptions& m_options;
    const CDoubleArray& m_values;
    std::span<const Scheme> m_schemes;
    std::function<bool()> m_stop;
};
