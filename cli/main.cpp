// tavon-batch: the wave-packet simulation without a window. It performs the set-up that the
// window performs when a potential dialog is confirmed, runs leapfrog steps and writes the
// state and the half-box report.

#include "BatchOptions.h"
#include "ProgressMeter.h"
#include "StateCsv.h"

#include "io/PotentialFileReader.h"
#include "sim/HalfBoxReport.h"
#include "sim/Simulation.h"
#include "view/PlotScene.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <new>

namespace {

constexpr int kExitFileProblem = 1;
constexpr int kExitBadOptions = 2;

// Work per progress check: about a million point updates.
constexpr std::int64_t kPointsPerChunk = 1'000'000;

void Say(const std::string& message)
{
    std::cerr << "tavon-batch: " << message << '\n';
}

// Reads the potential file into values; false after the message of a file problem.
bool ReadPotentialFile(const std::string& path, CDoubleArray& values)
{
    const PotentialReadResult result = ReadPotentialValues(path, values);
    if (!result.opened) {
        Say("Blad przy otwarciu pliku: " + path);
        return false;
    }
    if (result.capped)
        Say("Maksymalnie mozna wprowadzic 100000 liczb");
    if (values.GetCount() < kMinPotentialValues) {
        Say("Należy wprowadzic przynajmniej 300 liczb");
        return false;
    }
    return true;
}

void SetUp(CSimulation& simulation, const BatchOptions& options, const CDoubleArray& values)
{
    switch (options.potential) {
    case PotentialKind::Oscillator:
        simulation.SetUpOscillator(options.points, options.strength, options.boundary);
        break;
    case PotentialKind::Barrier:
        simulation.SetUpBarrier(options.points, options.strength, options.boundary);
        break;
    case PotentialKind::File:
        simulation.SetUpFilePotential(values.GetData(), values.GetCount(), options.timeStep,
                                      options.start, options.boundary);
        break;
    }
}

void RunSteps(CSimulation& simulation, std::int64_t steps)
{
    CProgressMeter progress(steps);
    const std::int64_t chunk = std::max<std::int64_t>(1, kPointsPerChunk / simulation.m_nPoints);
    for (std::int64_t done = 0; done < steps;) {
        const std::int64_t count = std::min(chunk, steps - done);
        for (std::int64_t n = 0; n < count; ++n)
            simulation.Step();
        done += count;
        progress.Update(done);
    }
}

void WarnIfDiverged(const CSimulation& simulation, std::int64_t steps)
{
    if (!simulation.HasDiverged())
        return;
    const double timeStep = simulation.m_dStepFactor * 0.5;
    Say("warning: the run has diverged: the wave function is no longer finite after " +
        std::to_string(steps) + " steps.\n  The leapfrog scheme is stable while "
        "dt * max(|V_min|, V_max + 4/dx^2) < 1 (V in scheme units); on this grid and "
        "potential that needs dt < " + FormatRoundTrip(simulation.StableTimeStepLimit()) +
        ", and dt = " + FormatRoundTrip(timeStep) + ".");
}

void WriteReport(std::ostream& out, const CSimulation& simulation)
{
    const HalfBoxSums sums = ComputeHalfBoxSums(simulation.m_nPoints, simulation.m_pPsi);
    out << FormatHalfBoxReport(sums.first, sums.second) << '\n';
}

// The frame the window would show with a client area of the picture's size.
bool WritePicture(QFile& file, const BatchOptions& options, const CSimulation& simulation)
{
    QImage picture(options.pngWidth, options.pngHeight, QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    DrawPlotScene(picture, PlotGeometry::ForClientSize(options.pngWidth, options.pngHeight),
                  simulation);
    return picture.save(&file, "PNG");
}

int Run(const BatchOptions& options)
{
    CDoubleArray values(400, 400);
    if (options.potential == PotentialKind::File && !ReadPotentialFile(options.file, values))
        return kExitFileProblem;

    // Open the output before the run, so that a bad path costs no simulation time.
    std::ofstream csvFile;
    const bool csvToFile = !options.csvPath.empty() && options.csvPath != "-";
    if (csvToFile) {
        csvFile.open(options.csvPath, std::ios::binary | std::ios::trunc);
        if (!csvFile) {
            Say("cannot write " + options.csvPath);
            return kExitFileProblem;
        }
    }

    QFile pngFile(QFile::decodeName(options.pngPath.c_str()));
    if (!options.pngPath.empty() && !pngFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Say("cannot write " + options.pngPath);
        return kExitFileProblem;
    }

    CSimulation simulation;
    try {
        SetUp(simulation, options, values);
    } catch (const std::bad_alloc&) {
        Say("out of memory");
        return kExitFileProblem;
    }
    RunSteps(simulation, options.steps);
    WarnIfDiverged(simulation, options.steps);

    if (csvToFile) {
        WriteStateCsv(csvFile, simulation);
        csvFile.close();
        if (!csvFile) {
            Say("cannot write " + options.csvPath);
            return kExitFileProblem;
        }
    } else if (options.csvPath == "-") {
        WriteStateCsv(std::cout, simulation);
    }
    if (options.report)
        WriteReport(std::cout, simulation);
    if (pngFile.isOpen() && !WritePicture(pngFile, options, simulation)) {
        Say("cannot write " + options.pngPath);
        return kExitFileProblem;
    }
    std::cout.flush();
    return std::cout ? 0 : kExitFileProblem;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("tavon-batch");
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    std::ios::sync_with_stdio(false);

    CBatchCommandLine commandLine;
    switch (commandLine.Parse(QCoreApplication::arguments())) {
    case CBatchCommandLine::Outcome::Help:
        std::cout << commandLine.HelpText().toStdString();
        return 0;
    case CBatchCommandLine::Outcome::Version:
        std::cout << "tavon-batch " << PROJECT_VERSION << '\n';
        return 0;
    case CBatchCommandLine::Outcome::Error:
        Say(commandLine.ErrorText().toStdString() + "\nTry 'tavon-batch --help'.");
        return kExitBadOptions;
    case CBatchCommandLine::Outcome::Run:
        break;
    }
    return Run(commandLine.Options());
}
