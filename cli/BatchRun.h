#pragma once

#include "BatchOptions.h"

#include "io/DoubleArray.h"
#include "sim/Simulation.h"

#include <memory>
#include <string>
#include <vector>

class COutputFile;
class CProgressMeter;

// Exit statuses of tavon-batch.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFileProblem = 1;
inline constexpr int kExitBadOptions = 2;

// Writes one message on standard error: "tavon-batch: " and the text.
void Say(const std::string& message);

// One run of tavon-batch with checked options: load, set up, step, write.
class CBatchRun
{
public:
    explicit CBatchRun(const BatchOptions& options);
    ~CBatchRun();

    // The exit status. A run interrupted by a signal does not return: it discards its outputs
    // and ends by that signal.
    int Execute();

private:
    bool LoadPotential();
    bool OpenOutputs();
    bool SetUp();
    void WarnIfUnstable();
    void RunSteps();
    void WarnIfDiverged();
    void WriteOutputs();
    bool FinishOutputs();
    [[noreturn]] void EndInterrupted();

    const BatchOptions& m_options;
    CDoubleArray m_values{400, 400};
    CSimulation m_simulation;
    std::unique_ptr<CProgressMeter> m_progress;
    std::unique_ptr<COutputFile> m_csv;
    std::unique_ptr<COutputFile> m_png;
    std::unique_ptr<COutputFile> m_standardOutput;
};
