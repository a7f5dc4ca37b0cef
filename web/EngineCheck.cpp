// SPDX-License-Identifier: GPL-3.0-or-later
// The engine in WebAssembly, run under Node: sets up the experiment of a lesson file or of an
// experiment's text, runs it to its end and writes the state as CSV to standard output, the
// bytes `tavon-batch --lesson PATH --csv -` writes natively. The leapfrog's engine so far.
//
//   node tavon-engine-check.cjs lessons/01-tunnelling.tavon-lesson
#include "cli/StateCsv.h"
#include "lesson/LessonFile.h"
#include "sim/ExperimentRun.h"
#include "sim/ExperimentText.h"
#include "sim/Leapfrog.h"
#include "sim/Simulation.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

constexpr Scheme kSchemes[] = {
    {.name = CLeapfrog::kName,
     .make = [] { return std::unique_ptr<CPropagator>(std::make_unique<CLeapfrog>()); },
     .stepsToReach = CLeapfrog::StepsToReach,
     .settingsNumber = 0,
     .hasStabilityBound = true},
};

std::optional<Experiment> ExperimentOfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().rfind("tavon-experiment", 0) == 0) {
        const ExperimentReading reading = ReadExperiment(text.str(), kSchemes);
        if (!reading.experiment)
            std::cerr << "tavon-engine-check: " << path << ": line " << reading.line << ": "
                      << reading.problem << '\n';
        return reading.experiment;
    }
    LessonReading reading = ReadLessonFile(path, kSchemes);
    if (!reading.lesson) {
        std::cerr << "tavon-engine-check: " << path << ": " << LessonProblemText(reading) << '\n';
        return std::nullopt;
    }
    return reading.lesson->experiment;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tavon-engine-check LESSON_OR_EXPERIMENT\n";
        return 2;
    }
    const std::optional<Experiment> experiment = ExperimentOfFile(argv[1]);
    if (!experiment)
        return 2;
    if (!experiment->initial.IsPacket()) {
        std::cerr << "tavon-engine-check: the levels are not in this build yet\n";
        return 2;
    }
    CSimulation simulation(kSchemes[0].make());
    simulation.SetUp(experiment->Request());
    RunTheExperiment(simulation, *experiment, kSchemes, {});
    WriteStateCsv(std::cout, simulation);
    return std::cout.flush() ? 0 : 1;
}
