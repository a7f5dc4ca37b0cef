// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchOptions.h"
#include "BatchSetUp.h"
#include "GifWriter.h"
#include "ObservableColumns.h"
#include "ObservablesCsv.h"
#include "SeriesThinning.h"

#include "io/DoubleArray.h"
#include "plot/TeachingPicture.h"
#include "session/Session.h"
#include "sim/Simulation.h"
#include "video/VideoWriter.h"

#include <QImage>

#include <memory>
#include <ostream>
#include <vector>
#include <string>

class COutputFile;
class CProgressMeter;

// One run of tavon-batch with checked options: load, set up, step, write. A sweep is handed
// on to CBatchSweep.
class CBatchRun
{
public:
    explicit CBatchRun(const BatchOptions& options);
    ~CBatchRun();

    // The exit status. A run interrupted by a signal does not return: it discards its outputs
    // and ends by that signal.
    int Execute();

private:
    bool OpenOutputs();
    // The options' experiment set up from its packet; false after "out of memory".
    bool SetUpBatchSession();
    // From here a signal ends the process at once, the temporary files removed.
    void EndAtOnceOnSignal() const;
    COutputFile& OutputFor(const std::string& path);
    // The steps, observed; a signal ends the process.
    void Run();
    // The series' row and the animation's frame of the current step.
    void Observe();
    // The levels and states the options ask for, and the start from them. The exit status:
    // kExitDone, kExitBadOptions after a count beyond the grid's levels, kExitFileProblem when
    // memory runs out or the levels cannot be had.
    int SetUpLevels();
    void WriteOutputs();
    // --measure: the outcome on standard output, the state it leaves in the simulation. The
    // exit status: kExitBadOptions when the grid's levels do not hold the state.
    int Measure();
    // --save-lesson's lesson: the options' experiment and view, with --lesson's texts and pace.
    void WriteLesson();
    // The teaching view's pictures, or null for the original plot.
    CTeachingPicture* Teaching();
    // The momentum distribution of the final state as "k,density" rows.
    void WriteMomentumCsv(std::ostream& out);
    bool FinishOutputs();
    // Every file in place of its target; on a failure, says which were replaced already.
    bool ReplaceOutputs();
    // Finishes and replaces every output: the run's exit status, or the end by a signal that
    // came before the first replace.
    int CommitOutputs();
    [[noreturn]] void EndInterrupted();

    const BatchOptions& m_options;
    CDoubleArray m_values{400, 400};
    CSession m_session;
    CSimulation& m_simulation = m_session.Simulation();
    std::unique_ptr<CProgressMeter> m_progress;
    std::vector<std::unique_ptr<COutputFile>> m_files;  // the outputs to files, in table order
    std::unique_ptr<COutputFile> m_standardOutput;
    std::unique_ptr<CGifWriter> m_animation;
    std::unique_ptr<CVideoWriter> m_video;
    QImage m_frame;
    CTeachingPicture m_teaching;  // the teaching view's scales since the set-up
    int m_frames = 0;  // frames of the animation and the video so far
    bool m_framesCut = false;  // a frame beyond the largest animation was left out
    TheoryColumns m_theory;  // the series' theory columns, the same in every row
    ObservableColumns m_seriesColumns;
    CSeriesThinning m_seriesRows;  // for the plot of the series
    bool m_pictureFailed = false;
};
