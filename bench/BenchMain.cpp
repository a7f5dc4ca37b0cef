// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the propagator and of the frame drawing. Each figure that matters is printed
// at the end as a ratio to a baseline measured in the same run.

#include "BenchResults.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The console report, and the rates kept for the summary.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            // Single runs by their name; repeated ones by their median ("name_median").
            const bool kept = run.run_type == Run::RT_Iteration ||
                              (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median");
            if (rate != run.counters.end() && kept)
                MeasuredRates()[run.benchmark_name()] = rate->second;
        }
    }
};

}  // namespace

std::map<std::string, double>& MeasuredRates()
{
    static std::map<std::string, double> rates;
    return rates;
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);  // QPainter's baseline needs one
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintStepSummary();
    PrintRenderSummary();
    PrintLoadSummary();
    PrintPhysicsSummary();
    PrintLevelsSummary();
    PrintSchemeSummary();
    PrintThreadsSummary();
    PrintTeachingSummary();
    PrintTeachingPartsSummary();
    return 0;
}
