// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchRun.h"

#include "BatchLevels.h"
#include "BatchSweep.h"
#include "CaptionTheory.h"
#include "InterruptSignals.h"
#include "LevelsCsv.h"
#include "ObservablesCsv.h"
#include "ProgressMeter.h"
#include "RunPlots.h"
#include "RunWarnings.h"
#include "StateCsv.h"

#include "io/NativeBytes.h"
#include "lesson/LessonText.h"
#include "io/OutputFile.h"
#include "sim/HalfBoxReport.h"
#include "sim/Observables.h"
#include "sim/Preset.h"
#include "sim/StabilityBound.h"
#include "sim/StepLoop.h"
#include "plot/FramePicture.h"
#include "spectrum/BoundStates.h"
#include "spectrum/Measurement.h"
#include "spectrum/MomentumDistribution.h"
#include "spectrum/StationaryStart.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// An empty path means that the option was not given, and "-" means standard output; neither gets a
// COutputFile in m_files.
bool ToFile(const std::string& path)
{
    return !path.empty() && path != COutputFile::kStandardOutput;
}

// Whether the output file is the one written for this option's path.
bool SameOutput(const COutputFile& file, const std::string& path)
{
    return !path.empty() && file.Path() == path;
}

}  // namespace

CBatchRun::CBatchRun(const BatchOptions& options) : m_options(options)
{
}

CBatchRun::~CBatchRun() = default;

// Runs one batch from start to end and returns the exit status. A single run opens its outputs,
// sets up the session, steps, measures, writes and only then replaces the target files, so an
// early return leaves old outputs untouched. How a signal is treated changes along the way: set-up
// and writing end at once, while stepping and replacing reach a chosen point first.
int CBatchRun::Execute()
{
    // Loaded before the branch for sweeps, because the sweep and the single run both work from
    // m_values.
    if (!PresetFor(m_options.potential).takesGrid && !LoadBatchPotential(m_options, m_values))
        return kExitFileProblem;
    // A sweep goes its own way from here: none of the files, the session or the signal handling
    // below is used for it. The callback lets it turn its finished rows into the plot.
    if (m_options.sweep)
        return CBatchSweep(m_options, m_values, ProgramSchemes())
            .Execute([this](const std::vector<CBatchSweep::Row>& rows) {
                return SweepPlot(m_options, rows);
            });
    if (!m_options.WritesSomething()) {
        Say("nothing to write: give one of " + OutputOptionNames(" or ") +
            " (see tavon-batch --help)");
        return kExitDone;
    }
    // The handlers are in place before the first temporary file exists. Set-up, levels,
    // theory, pictures and plots end at once on a signal; the steps end at the next chunk.
    const CInterruptSignals interrupts;
    // The outputs are opened before the run, so that a bad path costs no simulation time.
    if (!OpenOutputs())
        return kExitFileProblem;
    // Comes after OpenOutputs because the handler needs the names of the temporary files, which
    // exist only now.
    EndAtOnceOnSignal();
    // A lesson is made from the options and the potential's values alone, so the simulation is
    // neither set up nor run.
    if (!m_options.NeedsTheSetUp()) {  // only the lesson
        WriteLesson();
        return CommitOutputs();
    }
    if (!SetUpBatchSession())
        return kExitFileProblem;
    if (const int status = SetUpLevels(); status != kExitDone)
        return status;
    // Follows SetUpLevels, since the levels can change the state from which the run starts.
    m_theory = TheoryFor(m_simulation, m_options);
    SayWarnings(TheoryResultWarnings(m_theory));
    // The teaching view's scales have seen the set-up, as the window's first frame.
    if (m_options.picture.teachingView) {
        m_teaching.ShowParts(m_options.picture);
        m_teaching.SetUnits(m_options.picture.units);
        m_teaching.SetLevelShares(LevelShares(m_options.initial));
        const CaptionTheory caption = CaptionTheoryFor(m_simulation, m_options, m_theory);
        m_teaching.SetTheoryTransmission(caption.transmission, caption.spectral);
        m_teaching.Observe(m_simulation);
    }

    // From here a signal is only noted. Run asks for it between chunks of steps and ends through
    // EndInterrupted, which can then close the progress display as well.
    CInterruptSignals::EndAtNextCheck();
    SayWarnings(WarningsBeforeTheRun(m_simulation, m_options));
    Run();
    SayWarnings(WarningsAfterTheRun(m_simulation, m_options, m_options.steps));
    EndAtOnceOnSignal();
    // Before WriteOutputs on purpose: a measurement changes the state, and the CSV files and the
    // picture show the state after it. The series and the animation were filled during the run and
    // show the time before.
    if (const int status = Measure(); status != kExitDone)
        return status;
    WriteOutputs();
    return CommitOutputs();
}

int CBatchRun::CommitOutputs()
{
    // Finishing still happens with signals ending the process at once, as no target has been
    // touched yet.
    const bool finished = FinishOutputs();
    // No signal ends the process while the files replace their targets: one that came is
    // heeded before the first replace (nothing replaced, the end by the signal), one that
    // comes later after the last (all replaced, the run done), so the status says which.
    CInterruptSignals::EndAtNextCheck();
    if (CInterruptSignals::Received() != 0)
        EndInterrupted();
    // The && keeps ReplaceOutputs from running when any output failed, so the old files all stay.
    return finished && ReplaceOutputs() ? kExitDone : kExitFileProblem;
}

bool CBatchRun::SetUpBatchSession()
{
    m_session.SetThreads(m_options.threads, m_options.threadUse);
    return SetUpOrSayOutOfMemory(
        [this] { m_session.SetUp(BatchExperiment(m_options, ValuesOf(m_values))); });
}

// Hands over the temporary files known at this moment. A file opened later would not be in the
// list, so this has to be called again after m_files changes; Execute calls it after opening and
// once more after the run.
void CBatchRun::EndAtOnceOnSignal() const
{
    std::vector<std::string> temporaries;
    for (const auto& file : m_files)
        temporaries.push_back(file->Temporary());
    CInterruptSignals::EndAtOnce(temporaries);
}

// Opens every output that the options name and prepares what Observe needs for each observed
// state. On false, Execute returns without replacing anything.
bool CBatchRun::OpenOutputs()
{
    const BatchOptions& o = m_options;
    // These three print to standard output without a path of their own, so the loop over the paths
    // alone would miss them.
    bool standardOutput = o.report || o.levels > 0 || o.measure != BatchOptions::Measure::None;
    for (const OutputOption& output : kOutputOptions) {
        const std::string& path = o.*output.path;
        standardOutput = standardOutput || path == COutputFile::kStandardOutput;
        if (!ToFile(path))
            continue;
        // The file joins m_files before it is opened, so EndInterrupted also clears away one whose
        // opening was broken off.
        m_files.push_back(std::make_unique<COutputFile>(path));
        if (!m_files.back()->Open()) {
            if (CInterruptSignals::Received() != 0)
                EndInterrupted();  // the open of a pipe whose reader never came, given up
            Say(m_files.back()->ErrorText());
            return false;
        }
    }
    // One object serves everything that goes to standard output, so its texts come out in the
    // order in which they are written.
    if (standardOutput) {
        m_standardOutput = std::make_unique<COutputFile>(COutputFile::kStandardOutput);
        if (!m_standardOutput->Open()) {
            Say(m_standardOutput->ErrorText());
            return false;
        }
    }
    // The header goes out before the first step, and the columns are built from the same theory
    // flag and units, so that each row later fits under it.
    if (!o.seriesPath.empty()) {
        WriteSeriesHeader(OutputFor(o.seriesPath).Stream(), TheoryColumns{o.theory, {}},
                          o.picture.units);
        m_seriesColumns = SeriesColumns(TheoryColumns{o.theory, {}}, o.picture.units);
    }
    // One image of the common size is enough: the GIF and the video get the same picture, drawn
    // once per observed state.
    if (!o.gifPath.empty() || !o.videoPath.empty())
        m_frame = QImage(o.picture.width, o.picture.height, QImage::Format_RGB32);
    if (!o.videoPath.empty()) {
        m_video = std::make_unique<CVideoWriter>(OutputFor(o.videoPath).Stream(),
                                                 o.videoWebM ? CVideoWriter::Format::WebM
                                                             : CVideoWriter::Format::Mp4,
                                                 o.picture.width, o.picture.height, o.fps);
        if (!m_video->Open()) {
            Say("cannot write " + EscapeNativeBytes(o.videoPath) + ": " + m_video->ErrorText());
            return false;
        }
    }
    if (!o.gifPath.empty()) {
        m_animation = std::make_unique<CGifWriter>(OutputFor(o.gifPath).Stream(), o.picture.width,
                                                   o.picture.height, o.fps,
                                                   CGifWriter::Palette::For(o.picture));
    }
    return true;
}

// The path must be "-" with standard output opened, or the path of a file in m_files. An empty
// path is neither, so callers first test that the output was asked for.
COutputFile& CBatchRun::OutputFor(const std::string& path)
{
    if (path == COutputFile::kStandardOutput)
        return *m_standardOutput;
    const auto file = std::find_if(m_files.begin(), m_files.end(),
                                   [&](const auto& output) { return output->Path() == path; });
    return **file;  // the command line gave every output its own path
}

// Called by the step loop for each observed state: adds a row to the series, then a frame to the
// animations. The series comes first and does not depend on the frame limit, so it goes on after
// the animation has ended.
void CBatchRun::Observe()
{
    if (!m_options.seriesPath.empty()) {
        const Observables observables = ComputeObservables(m_simulation);
        WriteColumnsRow(OutputFor(m_options.seriesPath).Stream(), m_seriesColumns, observables,
                        m_theory);
        // Rows are kept in memory only if a plot will be drawn from them at the end; without one a
        // long series costs no memory here.
        if (!m_options.plotPath.empty())
            m_seriesRows.Add(observables);
    }
    if (!m_animation && !m_video)
        return;
    // The warning is said once, at the first state beyond the limit; m_framesCut silences it for
    // those that follow.
    if (m_frames == kMaxGifFrames) {  // only --time auto, whose length is open, gets here
        if (!m_framesCut)
            Say("warning: the animation ends at " + std::to_string(kMaxGifFrames) +
                " frames; a larger --every shows the whole run");
        m_framesCut = true;
        return;
    }
    DrawFrame(m_frame, PlotGeometry::ForClientSize(m_frame.width(), m_frame.height()), m_simulation,
              Teaching());
    if (m_animation)
        m_animation->AddFrame(m_frame);
    if (m_video)
        m_video->AddFrame(m_frame);  // a failure stays in the writer, and Close reports it
    ++m_frames;
}

// Steps the simulation through hooks. With no series and no animation no observer is set, and only
// progress and signals are looked at between chunks.
void CBatchRun::Run()
{
    // Exists only while the steps run. EndInterrupted uses that to tell whether there is a
    // progress display to close.
    m_progress = std::make_unique<CProgressMeter>(m_options.steps);
    StepLoopHooks hooks;
    if (!m_options.seriesPath.empty() || m_animation || m_video) {
        hooks.every = m_options.every;
        hooks.observe = [this](const CSimulation&) { Observe(); };
        hooks.observeLast = true;  // the final state is always in the series and the animation
    }
    // The teaching view's pictures follow the run between their frames, as the window's do
    // at each of its frames: where the packet reaches the scatterer, the whole packet's <E>
    // and momenta before the layers absorb.
    const bool follows =
        m_options.picture.teachingView && (!m_options.pngPath.empty() || m_animation || m_video);
    hooks.progress = [this, follows](std::int64_t done) {
        m_progress->Update(done);
        if (follows)
            m_teaching.Follow(m_simulation);
    };
    // A true answer makes the step loop return early. The test after the loop then tells an
    // interrupted run from a finished one, so its unfinished state is not written as a result.
    hooks.stop = [] { return CInterruptSignals::Received() != 0; };
    m_session.RunTheExperiment(std::move(hooks));
    // Tested before the meter is released, so that EndInterrupted can still mark it as
    // interrupted.
    if (CInterruptSignals::Received() != 0)
        EndInterrupted();
    m_progress.reset();
}

// Any status other than kExitDone ends Execute with that status. A note is said only on success,
// since a problem brings a message of its own.
int CBatchRun::SetUpLevels()
{
    std::string note;
    if (const auto problem = StartFromTheLevels(m_session, m_options, note)) {
        Say(problem->message);
        return problem->status;
    }
    if (!note.empty())
        Say(note);
    return kExitDone;
}

// Measures the final state and prints one line under a header. Standard output is open here
// because OpenOutputs counts --measure among its users. The draws come from the seed in the
// options.
int CBatchRun::Measure()
{
    if (m_options.measure == BatchOptions::Measure::None)
        return kExitDone;
    CMeasurementDraws draws(m_options.seed);
    std::ostream& out = m_standardOutput->Stream();
    const UnitScale& units = m_options.picture.units;
    out << "quantity,value,index\n";
    EnergyOutcome outcome;
    try {
        if (m_options.measure == BatchOptions::Measure::Position) {
            const PositionOutcome position = MeasurePosition(m_simulation, draws.Next());
            // The shares described the state before the measurement; left in place, the picture
            // drawn afterwards would show levels that no longer fit.
            m_teaching.SetLevelShares({});  // a narrow packet now
            out << "position" << units.LengthSuffix() << ','
                << FormatRoundTrip(position.x * units.LengthFactor()) << ',' << position.point
                << '\n';
            return kExitDone;
        }
        outcome = MeasureEnergy(m_simulation, m_session.LevelsWithinLimits(true), draws.Next());
    } catch (const std::bad_alloc&) {
        Say("out of memory");
        return kExitFileProblem;
    } catch (const std::runtime_error& error) {
        Say(std::string("the energy cannot be measured: ") + error.what());
        return kExitFileProblem;
    }
    // An outcome without a usable energy is reported as a matter of the options, unlike the
    // exceptions above, which return the status for file problems.
    if (const auto problem = UnmeasuredEnergyProblem(outcome)) {
        Say(*problem);
        return kExitBadOptions;
    }
    // The level's state now.
    m_teaching.SetLevelShares(LevelShares(InitialState(InitialState::Kind::State, outcome.level)));
    out << "energy" << units.EnergySuffix() << ','
        << FormatRoundTrip(outcome.energy * units.EnergyFactor()) << ',' << outcome.level << '\n';
    return kExitDone;
}

// Serves both the run that writes only a lesson and the full run, so it uses the options and
// m_values and not the simulation.
void CBatchRun::WriteLesson()
{
    if (m_options.saveLessonPath.empty())
        return;
    // Starts from the lesson that was loaded, if there was one, so whatever is not replaced below
    // is carried over; without one an empty lesson is filled.
    Lesson lesson = m_options.lesson.value_or(Lesson{});
    lesson.experiment = BatchExperiment(m_options, ValuesOf(m_values));
    lesson.picture.teachingView = m_options.picture.teachingView;
    lesson.picture.parts = m_options.picture.parts;
    OutputFor(m_options.saveLessonPath).Stream() << LessonText(lesson);
}

// Writes everything that shows the final state. A picture or plot that cannot be made does not
// stop the others: it sets m_pictureFailed, and FinishOutputs then reports failure so that no
// target is replaced.
void CBatchRun::WriteOutputs()
{
    WriteLesson();
    if (!m_options.csvPath.empty())
        WriteStateCsv(OutputFor(m_options.csvPath).Stream(), m_simulation, m_options.picture.units);
    if (!m_options.momentumPath.empty())
        WriteMomentumCsv(OutputFor(m_options.momentumPath).Stream());
    // The level table has no path option and goes to standard output, while the states below go to
    // a file or stream of their own.
    if (m_options.levels > 0)
        WriteLevelsCsv(m_standardOutput->Stream(), m_session.Levels(), m_options.levels,
                       m_options.picture.units);
    if (m_options.states > 0)
        WriteStatesCsv(OutputFor(m_options.statesPath).Stream(), m_simulation, m_session.Levels(),
                       m_options.states, m_options.picture.units);
    if (m_options.report) {
        const HalfBoxSums sums = ComputeHalfBoxSums(m_simulation.Points(), m_simulation.Psi());
        m_standardOutput->Stream() << FormatHalfBoxReport(sums.first, sums.second) << '\n';
    }
    if (!m_options.pngPath.empty()) {
        // The frame the window would show with a client area of the picture's size.
        const QByteArray encoded = EncodeFrame(
            PictureFormatFor(m_options.pngPath),
            QSize(m_options.picture.width, m_options.picture.height),
            PlotGeometry::ForClientSize(m_options.picture.width, m_options.picture.height),
            m_simulation, Teaching());
        // An empty result stands for failure. Nothing is written then, and the flag keeps the
        // empty temporary file from replacing an older picture.
        if (encoded.isEmpty()) {
            Say("cannot write " + EscapeNativeBytes(m_options.pngPath) +
                ": the picture could not be made (out of memory)");
            m_pictureFailed = true;
        } else {
            OutputFor(m_options.pngPath).Stream().write(encoded.constData(), encoded.size());
        }
    }
    // Drawn from the rows that Observe collected during the run, so it shows the same states as
    // the series.
    if (!m_options.plotPath.empty()) {
        const std::string plot = SeriesPlot(m_options, m_seriesRows.Rows(), m_theory);
        if (plot.empty()) {
            Say("cannot write " + EscapeNativeBytes(m_options.plotPath) +
                ": the plot could not be made");
            m_pictureFailed = true;
        } else {
            OutputFor(m_options.plotPath)
                .Stream()
                .write(plot.data(), static_cast<std::streamsize>(plot.size()));
        }
    }
}

// A null pointer tells the drawing calls to make the original view, so frames and the final
// picture follow the same choice.
CTeachingPicture* CBatchRun::Teaching()
{
    return m_options.picture.teachingView ? &m_teaching : nullptr;
}

void CBatchRun::WriteMomentumCsv(std::ostream& out)
{
    CMomentumDistribution distribution;
    out << "k,density\n";
    for (const MomentumSample& sample : distribution.Compute(m_simulation))
        out << FormatRoundTrip(sample.k) << ',' << FormatRoundTrip(sample.density) << '\n';
}

// Every file is finished before any replaces its target: a failure leaves all old files.
bool CBatchRun::FinishOutputs()
{
    // A picture or plot that failed in WriteOutputs already decides the result, but the files are
    // still finished below so that their own errors are said too.
    bool finished = !m_pictureFailed;
    // The animation and the video are closed before the files are finished, because closing may
    // still write to the files' streams.
    const bool animationFailed = m_animation && !m_animation->Close();
    const bool videoFailed = m_video && !m_video->Close();
    // A file that failed says why itself; its animation's or video's failure follows from it.
    bool animationFileFailed = false;
    bool videoFileFailed = false;
    const auto failed = [&](COutputFile& file) {
        Say(file.ErrorText());
        finished = false;
        animationFileFailed = animationFileFailed || SameOutput(file, m_options.gifPath);
        videoFileFailed = videoFileFailed || SameOutput(file, m_options.videoPath);
    };
    // Does not stop at the first failure, so one run reports every file that has a problem.
    for (const auto& file : m_files) {
        if (!file->Finish())
            failed(*file);
    }
    if (m_standardOutput && !m_standardOutput->Finish())
        failed(*m_standardOutput);
    // On a full disk, for example, both the file and the animation on it fail. The file has given
    // the reason, so the second message is left out, but the result is a failure either way.
    if (animationFailed) {
        if (!animationFileFailed)
            Say("cannot write " + EscapeNativeBytes(m_options.gifPath) + ": the animation failed");
        finished = false;
    }
    if (videoFailed) {
        if (!videoFileFailed)
            Say("cannot write " + EscapeNativeBytes(m_options.videoPath) +
                ": the video failed: " + m_video->ErrorText());
        finished = false;
    }
    return finished;
}

// Puts the finished files in place one after the other, in the order in which they were opened,
// and stops at the first that fails.
bool CBatchRun::ReplaceOutputs()
{
    std::vector<std::string> replaced;
    for (const auto& file : m_files) {
        if (!file->Replace()) {
            Say(file->ErrorText());
            // The replacements are not undone. If the third file fails after a.csv and b.png, the
            // message lists "a.csv, b.png", so the user knows which files are new; if the first
            // fails, there is nothing to list.
            if (!replaced.empty()) {
                std::string names;
                for (const std::string& name : replaced)
                    names += (names.empty() ? "" : ", ") + EscapeNativeBytes(name);
                Say("already replaced: " + names + "; the other files are as they were");
            }
            return false;
        }
        replaced.push_back(file->Path());
    }
    return true;
}

// Ends the process by the signal that came, so the caller sees an interruption and not an ordinary
// exit status. Cleaning up comes first, because nothing here is meant to run after the signal is
// raised again.
void CBatchRun::EndInterrupted()
{
    if (m_progress)
        m_progress->Interrupted();
    m_animation.reset();
    m_files.clear();  // removes the temporary files; old outputs stay as they were
    if (m_standardOutput)
        m_standardOutput->Discard();
    CInterruptSignals::ReRaise();
}
