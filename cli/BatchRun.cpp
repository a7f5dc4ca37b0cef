#include "BatchRun.h"

#include "InterruptSignals.h"
#include "OutputFile.h"
#include "ProgressMeter.h"
#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "io/PotentialFileLoad.h"
#include "sim/HalfBoxReport.h"
#include "sim/StabilityBound.h"
#include "view/PlotScene.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>

namespace {

// Work per progress check: about a million point updates.
constexpr std::int64_t kPointsPerChunk = 1'000'000;

std::string Shown(const std::string& path)
{
    return path == "-" ? std::string("standard input") : EscapeNativeBytes(path);
}

}  // namespace

void Say(const std::string& message)
{
    std::cerr << "tavon-batch: " << message << '\n';
}

CBatchRun::CBatchRun(const BatchOptions& options) : m_options(options) {}

CBatchRun::~CBatchRun() = default;

int CBatchRun::Execute()
{
    if (m_options.potential == PotentialKind::File && !LoadPotential())
        return kExitFileProblem;
    if (!m_options.WritesSomething()) {
        Say("nothing to write: give --csv, --report or --png (see tavon-batch --help)");
        return kExitDone;
    }
    // The outputs are opened before the run, so that a bad path costs no simulation time.
    if (!OpenOutputs() || !SetUp())
        return kExitFileProblem;

    const CInterruptSignals interrupts;
    WarnIfUnstable();
    RunSteps();
    WarnIfDiverged();
    WriteOutputs();
    if (CInterruptSignals::Received() != 0)
        EndInterrupted();
    return FinishOutputs() ? kExitDone : kExitFileProblem;
}

bool CBatchRun::LoadPotential()
{
    const std::string& path = m_options.file;
    const PotentialFileLoad load = path == "-" ? LoadPotentialFile(stdin, m_values)
                                               : LoadPotentialFile(path, m_values);
    const std::string text = MessageText(MessageFor(load.outcome));
    switch (load.outcome) {
    case PotentialFileOutcome::Loaded:
        return true;
    case PotentialFileOutcome::Capped:
        Say("warning: " + text + ": " + Shown(path));
        return true;
    case PotentialFileOutcome::NotOpened:
    case PotentialFileOutcome::NotRead:
        Say(text + ": " + Shown(path) + ": " + load.reason);
        return false;
    case PotentialFileOutcome::TooFewValues:
        Say(text + ": " + Shown(path) + " holds " + std::to_string(m_values.GetCount()));
        return false;
    }
    return false;
}

bool CBatchRun::OpenOutputs()
{
    const auto open = [](std::unique_ptr<COutputFile>& output, const std::string& path) {
        output = std::make_unique<COutputFile>(path);
        if (output->Open())
            return true;
        Say(output->ErrorText());
        return false;
    };
    const bool csvToFile = !m_options.csvPath.empty() && m_options.csvPath != "-";
    const bool standardOutput = m_options.csvPath == "-" || m_options.report;
    return (!csvToFile || open(m_csv, m_options.csvPath)) &&
           (m_options.pngPath.empty() || open(m_png, m_options.pngPath)) &&
           (!standardOutput || open(m_standardOutput, COutputFile::kStandardOutput));
}

bool CBatchRun::SetUp()
{
    try {
        switch (m_options.potential) {
        case PotentialKind::Oscillator:
            m_simulation.SetUpOscillator(m_options.points, m_options.strength, m_options.boundary);
            break;
        case PotentialKind::Barrier:
            m_simulation.SetUpBarrier(m_options.points, m_options.strength, m_options.boundary);
            break;
        case PotentialKind::File:
            m_simulation.SetUpFilePotential(m_values.GetData(), m_values.GetCount(),
                                            m_options.timeStep, m_options.start,
                                            m_options.boundary);
            break;
        }
    } catch (const std::bad_alloc&) {
        Say("out of memory");
        return false;
    }
    return true;
}

void CBatchRun::WarnIfUnstable()
{
    const double timeStep = m_simulation.m_dStepFactor * 0.5;
    if (IsStableTimeStep(m_simulation, timeStep))
        return;
    const StabilityBound bound = ComputeStabilityBound(m_simulation);
    if (!bound.finitePotential) {
        Say("warning: the potential is not finite at point " +
            std::to_string(bound.firstNonFinitePoint) +
            " (a value too large for the scheme's units): the wave function will not stay finite");
        return;
    }
    Say("warning: the time step dt = " + FormatRoundTrip(timeStep) +
        " is above the stability bound of the leapfrog scheme on this grid and potential, "
        "dt < " + FormatRoundTrip(bound.timeStepLimit) +
        " (dt * max|E| < 1 for the eigenvalues E of H = -d2/dx2 + V): the amplitudes will grow "
        "without bound");
}

void CBatchRun::RunSteps()
{
    const std::int64_t steps = m_options.steps;
    m_progress = std::make_unique<CProgressMeter>(steps);
    const std::int64_t chunk = std::max<std::int64_t>(1, kPointsPerChunk / m_simulation.m_nPoints);
    for (std::int64_t done = 0; done < steps;) {
        if (CInterruptSignals::Received() != 0)
            EndInterrupted();
        const std::int64_t count = std::min(chunk, steps - done);
        for (std::int64_t n = 0; n < count; ++n)
            m_simulation.Step();
        done += count;
        m_progress->Update(done);
    }
    m_progress.reset();
}

void CBatchRun::WarnIfDiverged()
{
    if (!m_simulation.HasDiverged())
        return;
    const StabilityBound bound = ComputeStabilityBound(m_simulation);
    const double timeStep = m_simulation.m_dStepFactor * 0.5;
    std::string limits;
    if (bound.finitePotential) {
        limits = "; on this grid and potential that holds for dt < " +
                 FormatRoundTrip(bound.simpleTimeStepLimit) + " (exactly: dt * max|E| < 1 for "
                 "the eigenvalues E of H, dt < " + FormatRoundTrip(bound.timeStepLimit) + ")";
    } else {
        limits = "; here the potential is not finite at point " +
                 std::to_string(bound.firstNonFinitePoint);
    }
    Say("warning: the run has diverged: the wave function is no longer finite after " +
        std::to_string(m_options.steps) + " steps.\n  The leapfrog scheme is stable while "
        "dt * max(|V_min|, V_max + 4/dx^2) < 1 (V in scheme units)" + limits + ", and dt = " +
        FormatRoundTrip(timeStep) + ".");
}

void CBatchRun::WriteOutputs()
{
    if (m_csv)
        WriteStateCsv(m_csv->Stream(), m_simulation);
    if (m_options.csvPath == "-")
        WriteStateCsv(m_standardOutput->Stream(), m_simulation);
    if (m_options.report) {
        const HalfBoxSums sums = ComputeHalfBoxSums(m_simulation.m_nPoints, m_simulation.m_pPsi);
        m_standardOutput->Stream() << FormatHalfBoxReport(sums.first, sums.second) << '\n';
    }
    if (m_png) {
        // The frame the window would show with a client area of the picture's size.
        QImage picture(m_options.pngWidth, m_options.pngHeight, QImage::Format_RGB32);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (!picture.isNull()) {
            DrawPlotScene(picture,
                          PlotGeometry::ForClientSize(m_options.pngWidth, m_options.pngHeight),
                          m_simulation);
            picture.save(&buffer, "PNG");
        }
        if (encoded.isEmpty()) {
            Say("cannot write " + EscapeNativeBytes(m_options.pngPath) +
                ": the picture could not be made (out of memory)");
            m_png->Discard();
            m_png.reset();
        } else {
            m_png->Stream().write(encoded.constData(), encoded.size());
        }
    }
}

// Every file is finished before any replaces its target: a failure leaves all old files.
bool CBatchRun::FinishOutputs()
{
    if (m_options.pngPath.size() > 0 && !m_png)
        return false;  // the picture failed, as said
    bool finished = true;
    for (const auto* output : {&m_csv, &m_png}) {
        if (*output && !(*output)->Finish()) {
            Say((*output)->ErrorText());
            finished = false;
        }
    }
    if (m_standardOutput && !m_standardOutput->Finish()) {
        Say(m_standardOutput->ErrorText());
        finished = false;
    }
    if (!finished)
        return false;
    for (const auto* output : {&m_csv, &m_png}) {
        if (*output && !(*output)->Replace()) {
            Say((*output)->ErrorText());
            finished = false;
        }
    }
    return finished;
}

void CBatchRun::EndInterrupted()
{
    if (m_progress)
        m_progress->Interrupted();
    m_csv.reset();  // removes the temporary files; old outputs stay as they were
    m_png.reset();
    if (m_standardOutput)
        m_standardOutput->Discard();
    CInterruptSignals::ReRaise();
}
