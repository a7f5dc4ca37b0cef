// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real window on a potential of 100000 points, 10 steps per frame, for a fixed time,
// and reports the frames per second and how the wall time divides between stepping, drawing
// (including putting the frame on the screen) and everything else.
//
// With --setup-every S it is a soak test: every S seconds the simulation is set up anew
// (oscillator, barrier and file potential in turn) and the resident memory is sampled.
//
// With --teaching it measures the teaching layer instead: the status line's share of the wall
// time (phases with and without it, in turn, and the cost of one update), and the processor
// time a second of wall time takes with a pace of 30 frames a second against none.
//
// With --views it compares the views in a client area of 1280 x 800: the original plot, the
// teaching view, and the teaching view with the momentum panel, in turn, frames per second of
// each and the teaching view's as a share of the original's.
//
// With --speed it runs the barrier at J = 5000 at the normal speed in simulated time, frames
// at the display's rate and the steps of each computed, and reports how steady the frames
// are: their mean interval and how far each strays from it.
//
// With --parts it runs the teaching view at 1920 x 1080 with each combination of its costly
// parts, and then with all of them and a new set-up every two seconds: frames a second and the
// longest frame.
// Usage: tavon-window-bench [--seconds N] [--file PATH | --points J] [--setup-every S]
//                           [--teaching | --views | --speed | --parts]

#include "app/Tavon_1_1.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/IdleLoop.h"
#include "io/PotentialFileLoad.h"
#include "view/Tavon_1_1View.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// The application with stopwatches in its idle hook: the framework's own idle processing,
// then the view's tick (CRunControl::IdleTick) done here step by step, to time stepping and
// drawing apart.
class CTimedApp : public CTavon_1_1App
{
public:
    QStringList CommandLineArguments() const override { return {QStringLiteral("tavon")}; }

    bool OnIdle(long count) override
    {
        if (realTick) {
            const bool more = CTavon_1_1App::OnIdle(count);
            if (afterTick)
                afterTick();
            return more;
        }
        QElapsedTimer timer;
        timer.start();
        const bool more = CWinApp::OnIdle(count);
        auto* view = dynamic_cast<CTavon_1_1View*>(m_pMainWnd->GetActiveView());
        const CRunControl& run = view->RunControl();
        if (run.m_bRunning == 0) {
            idleNanoseconds += timer.nsecsElapsed();
            return more;
        }
        view->Simulation().Advance(run.m_nStepsPerFrame);
        const qint64 stepped = timer.nsecsElapsed();
        view->RenderFrame();
        const qint64 drawn = timer.nsecsElapsed();
        drawNanoseconds += drawn - stepped;
        ++frames;
        idleNanoseconds += drawn;
        return true;
    }

    qint64 idleNanoseconds = 0;
    qint64 drawNanoseconds = 0;
    long frames = 0;
    bool realTick = false;  // the program's own idle hook, pace included
    std::function<void()> afterTick;  // after each of the program's own idle ticks
};

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

struct Phase
{
    double wall = 0.0;       // seconds
    double processor = 0.0;  // seconds of processor time
    double frames = 0.0;
};

// Runs the event loop, and with it the simulation, for a while.
Phase RunFor(CTimedApp& app, CTavon_1_1View& view, double seconds)
{
    const std::int64_t steps = view.Simulation().StepCount();
    const double processor = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    Phase phase;
    phase.wall = wall.nsecsElapsed() * 1e-9;
    phase.processor = ProcessorSeconds() - processor;
    phase.frames = static_cast<double>(view.Simulation().StepCount() - steps) /
                   view.RunControl().m_nStepsPerFrame;
    (void)app;
    return phase;
}

// The status line's cost and the pace's saving, printed.
void MeasureTeachingLayer(CTimedApp& app, CTavon_1_1View& view, double seconds)
{
    app.realTick = true;
    CFrameWnd* frame = app.m_pMainWnd;
    const auto statusLine = [&](bool shown) {
        if (frame->IsControlBarVisible(ID_VIEW_STATUS_BAR) != shown)
            frame->ExecuteCommand(ID_VIEW_STATUS_BAR);
    };
    // Phases without and with the status line, in turn, so that drift falls on both.
    double framesWithout = 0.0, wallWithout = 0.0, framesWith = 0.0, wallWith = 0.0;
    for (int round = 0; round < 3; ++round) {
        for (const bool shown : {false, true}) {
            statusLine(shown);
            const Phase phase = RunFor(app, view, seconds / 6.0);
            (shown ? framesWith : framesWithout) += phase.frames;
            (shown ? wallWith : wallWithout) += phase.wall;
        }
    }
    // One update's own cost, which the line pays about ten times a second.
    QElapsedTimer clock;
    clock.start();
    constexpr int kUpdates = 50;
    for (int n = 0; n < kUpdates; ++n)
        view.UpdateStatusLine(true);
    const double update = clock.nsecsElapsed() * 1e-9 / kUpdates;
    statusLine(false);
    std::printf("status line at %d points: frames per second %.1f without, %.1f with (%+.1f%%); "
                "one update %.2f ms, ten a second %.2f%% of the wall time (goal: at most 2%%)\n",
                view.Simulation().Points(), framesWithout / wallWithout, framesWith / wallWith,
                100.0 * ((framesWith / wallWith) / (framesWithout / wallWithout) - 1.0),
                update * 1e3, 100.0 * 10.0 * update);

    for (const int pace : {0, 30}) {
        view.RunControl().m_nMaxFramesPerSecond = pace;
        const Phase phase = RunFor(app, view, seconds / 2.0);
        std::printf("pace %s: %.1f frames per second, %.2f s of processor time per second\n",
                    pace == 0 ? "none" : "30 frames a second", phase.frames / phase.wall,
                    phase.processor / phase.wall);
    }
}

// The original plot and the teaching view, in turn, so that drift falls on all of them.
void CompareViews(CTavon_1_1View& view, double seconds)
{
    struct Shown
    {
        const char* name;
        bool teaching;
        bool panel;
        double frames = 0.0;
        double wall = 0.0;
    };
    Shown views[] = {{"original plot", false, false},
                     {"teaching view", true, false},
                     {"teaching view with the momentum panel", true, true}};
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        for (Shown& shown : views) {
            view.m_bTeachingView = shown.teaching;
            view.TeachingPicture().SetMomentumPanel(shown.panel);
            const std::int64_t steps = view.Simulation().StepCount();
            QElapsedTimer wall;
            wall.start();
            QEventLoop loop;
            QTimer::singleShot(static_cast<int>(seconds * 1000 / (kRounds * 3)), &loop,
                               &QEventLoop::quit);
            loop.exec();
            shown.wall += wall.nsecsElapsed() * 1e-9;
            shown.frames += static_cast<double>(view.Simulation().StepCount() - steps) /
                            view.RunControl().m_nStepsPerFrame;
        }
    }
    std::printf("%d points, 10 steps per frame, view %d x %d, frames per second:\n",
                view.Simulation().Points(), view.width(), view.height());
    const double original = views[0].frames / views[0].wall;
    for (const Shown& shown : views) {
        const double rate = shown.frames / shown.wall;
        std::printf("  %-40s %7.1f  (%.2fx the original plot)\n", shown.name, rate,
                    rate / original);
    }
    std::printf("goal: the teaching view at least 200 frames a second\n");
}

// The frames at the normal speed on the barrier of 5000 points, timed as they come.
void MeasureSpeedFrames(CTimedApp& app, CTavon_1_1View& view, double seconds)
{
    app.realTick = true;
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, BoundaryPeriodic));
    view.SetSpeed(1.0);
    std::vector<double> times;  // seconds, at each frame that stepped
    QElapsedTimer clock;
    clock.start();
    std::int64_t steps = view.Simulation().StepCount();
    app.afterTick = [&] {  // a tick that stepped drew a frame
        if (view.Simulation().StepCount() != steps) {
            steps = view.Simulation().StepCount();
            times.push_back(clock.nsecsElapsed() * 1e-9);
        }
    };
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    std::vector<double> intervals;
    for (std::size_t i = 2; i < times.size(); ++i)  // from the second frame that stepped
        intervals.push_back(times[i] - times[i - 1]);
    if (intervals.empty()) {
        std::printf("no frames\n");
        return;
    }
    double mean = 0.0;
    for (const double interval : intervals)
        mean += interval / static_cast<double>(intervals.size());
    double largest = 0.0;
    std::size_t beyond = 0;
    for (const double interval : intervals) {
        const double deviation = std::fabs(interval - mean) / mean;
        largest = std::max(largest, deviation);
        beyond += deviation > 0.2 ? 1 : 0;
    }
    std::printf("normal speed, 5000 points, view %d x %d: %zu frames, mean interval %.2f ms "
                "(%.1f frames a second), the largest deviation from it %.0f%%, %.2f%% of the "
                "frames beyond 20%% (goal: none); simulated time a second %.3g (normal %.3g)\n",
                view.width(), view.height(), intervals.size(), mean * 1e3, 1.0 / mean,
                100.0 * largest, 100.0 * static_cast<double>(beyond) / intervals.size(),
                view.Simulation().Time() / (times.back() - times.front()), kNormalSpeed);
}

// The teaching view at J = 100000 in 1920 x 1080, 10 steps a frame, the program's own idle
// tick: each combination of the parts that cost drawing time (the momentum panel, Re and Im,
// the phase's colours, the levels on the energy axis and across the well, the logarithmic
// axis) for a while, its frames a second and its longest frame; then every part on for the
// whole time given, "Od nowa" every two seconds (which finds the levels again), and the
// longest wait between two frames.
void MeasureTeachingParts(CTimedApp& app, CTavon_1_1View& view, double seconds)
{
    app.realTick = true;
    view.m_bTeachingView = true;
    const TeachingPart parts[] = {TeachingPart::MomentumPanel, TeachingPart::RealAndImaginary,
                                  TeachingPart::PhaseColours, TeachingPart::EnergyLevels,
                                  TeachingPart::LogDensity};
    const char* const names[] = {"panel", "Re/Im", "phase", "levels", "log"};
    const auto show = [&](int mask) {
        for (int bit = 0; bit < 5; ++bit)
            view.TeachingPicture().Show(parts[bit], (mask & (1 << bit)) != 0);
        view.TeachingPicture().Show(TeachingPart::WellLevels, (mask & 8) != 0);
    };
    QElapsedTimer clock;
    std::vector<double> times;
    std::int64_t steps = 0;
    app.afterTick = [&] {
        if (view.Simulation().StepCount() != steps) {
            steps = view.Simulation().StepCount();
            times.push_back(clock.nsecsElapsed() * 1e-9);
        }
    };
    const auto run = [&](double duration, const std::function<void()>& during) {
        times.clear();
        steps = view.Simulation().StepCount();
        clock.start();
        QEventLoop loop;
        QTimer every;
        if (during) {
            QObject::connect(&every, &QTimer::timeout, during);
            every.start(2000);
        }
        QTimer::singleShot(static_cast<int>(duration * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        double longest = 0.0;
        for (std::size_t i = 1; i < times.size(); ++i)
            longest = std::max(longest, times[i] - times[i - 1]);
        const double rate =
            times.size() > 1 ? (times.size() - 1) / (times.back() - times.front()) : 0.0;
        return std::pair{rate, longest};
    };
    std::printf("teaching view, %d points, 10 steps per frame, view %d x %d:\n",
                view.Simulation().Points(), view.width(), view.height());
    std::printf("  %-36s %9s %12s\n", "parts", "frames/s", "longest ms");
    double slowest = 1e9;
    for (int mask = 0; mask < 32; ++mask) {
        show(mask);
        view.OnOpcjeOdNowa();  // the levels found before the frames are timed
        run(0.3, {});
        const auto [rate, longest] = run(seconds / 32.0, {});
        std::string shown;
        for (int bit = 0; bit < 5; ++bit) {
            if ((mask & (1 << bit)) != 0)
                shown += (shown.empty() ? "" : " + ") + std::string(names[bit]);
        }
        std::printf("  %-36s %9.1f %12.1f\n", shown.empty() ? "plain" : shown.c_str(), rate,
                    longest * 1e3);
        slowest = std::min(slowest, rate);
    }
    std::printf("  the fewest frames a second of any combination: %.1f (goal: at least 120 with "
                "every part)\n",
                slowest);
    show(31);
    const auto [rate, longest] = run(seconds, [&] { view.OnOpcjeOdNowa(); });
    std::printf("every part, %.0f s, a new set-up every 2 s: %.1f frames a second, the longest "
                "wait between two frames %.1f ms (goal: at most 50)\n",
                seconds, rate, longest * 1e3);
}

// Resident memory of this process in kilobytes.
long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

std::vector<double> PotentialValues(const QString& path, int points)
{
    std::vector<double> values;
    if (!path.isEmpty()) {
        CDoubleArray array(400, 400);
        if (LoadPotentialFile(QFile::encodeName(path).toStdString(), array).Usable())
            values.assign(array.GetData(), array.GetData() + array.GetCount());
        return values;
    }
    // A landscape of wells and barriers.
    for (int i = 0; i < points; ++i)
        values.push_back(0.6 * std::sin(i * 0.0003) + 0.3 * std::sin(i * 0.01));
    return values;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds("seconds", "How long to run (default 10).", "N", "10");
    const QCommandLineOption file("file", "Potential file (default: generated values).", "PATH");
    const QCommandLineOption points("points", "Generated values (default 100000).", "J", "100000");
    const QCommandLineOption setupEvery("setup-every", "Seconds between new set-ups (soak test).", "S");
    const QCommandLineOption teaching("teaching", "Measure the status line and the pace.");
    const QCommandLineOption views("views", "Compare the original plot and the teaching view.");
    const QCommandLineOption speed("speed", "Time the frames at the normal speed.");
    const QCommandLineOption parts("parts", "The teaching parts in 1920 x 1080, with set-ups.");
    parser.addOptions({seconds, file, points, setupEvery, teaching, views, speed, parts});
    parser.process(application);

    const std::vector<double> values =
        PotentialValues(parser.value(file), parser.value(points).toInt());
    if (values.size() < static_cast<std::size_t>(kMinPotentialValues)) {
        std::fprintf(stderr, "tavon-window-bench: no usable potential file\n");
        return 1;
    }

    CTimedApp app;
    if (!app.InitInstance())
        return 1;
    auto* view = dynamic_cast<CTavon_1_1View*>(app.m_pMainWnd->GetActiveView());
    // A client area of 1000 x 600 for the view; 1280 x 800 to compare the views.
    const QSize client = parser.isSet(parts)   ? QSize(1920, 1080)
                         : parser.isSet(views) ? QSize(1280, 800)
                                               : QSize(1000, 600);
    QApplication::processEvents();
    app.m_pMainWnd->resize(app.m_pMainWnd->size() + client - view->size());
    QApplication::processEvents();
    const int count = static_cast<int>(values.size());
    const double stableStep = 0.5 / (4.0 * count * count);  // well inside the bound
    view->RunControl().m_nStepsPerFrame = 10;
    const auto setUpFile = [&] {
        view->SetUp(SetUpRequest::ForFile(values.data(), count, stableStep, 0.25, BoundaryFixed));
    };
    setUpFile();

    // The soak test's set-ups, in turn, and the memory after each.
    int setUps = 0;
    QTimer soak;
    if (parser.isSet(setupEvery)) {
        std::printf("minute  set-up        resident kB\n");
        std::printf("%6.1f  %-12s  %10ld\n", 0.0, "file", ResidentKilobytes());
        QObject::connect(&soak, &QTimer::timeout, [&] {
            const int soakPoints = std::min(count, 5000);
            const char* kinds[] = {"oscillator", "barrier", "file"};
            const int kind = ++setUps % 3;
            if (kind == 0)
                view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, soakPoints, 10.0, BoundaryFixed));
            else if (kind == 1)
                view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, soakPoints, 0.8, BoundaryPeriodic));
            else
                setUpFile();
            std::printf("%6.1f  %-12s  %10ld\n", setUps * parser.value(setupEvery).toDouble() / 60.0,
                        kinds[kind], ResidentKilobytes());
            std::fflush(stdout);
        });
        soak.start(static_cast<int>(parser.value(setupEvery).toDouble() * 1000));
    }

    app.StartIdleLoop();
    if (parser.isSet(views)) {
        CompareViews(*view, parser.value(seconds).toDouble());
        app.ExitInstance();
        return 0;
    }
    if (parser.isSet(parts)) {
        MeasureTeachingParts(app, *view, parser.value(seconds).toDouble());
        app.ExitInstance();
        return 0;
    }
    if (parser.isSet(speed)) {
        MeasureSpeedFrames(app, *view, parser.value(seconds).toDouble());
        app.ExitInstance();
        return 0;
    }
    if (parser.isSet(teaching)) {
        MeasureTeachingLayer(app, *view, parser.value(seconds).toDouble());
        app.ExitInstance();
        return 0;
    }

    // Measure from the first idle frame on.
    app.drawNanoseconds = 0;
    app.frames = 0;
    app.idleNanoseconds = 0;
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(static_cast<int>(parser.value(seconds).toDouble() * 1000), &application,
                       &QApplication::quit);
    QApplication::exec();
    const double wallSeconds = wall.nsecsElapsed() * 1e-9;
    app.ExitInstance();

    const double draw = app.drawNanoseconds * 1e-9;
    const double step = app.idleNanoseconds * 1e-9 - draw;
    std::printf("%d points, 10 steps per frame, view %d x %d, %.1f s\n", count, view->width(),
                view->height(), wallSeconds);
    std::printf("frames per second: %.1f\n", app.frames / wallSeconds);
    std::printf("share of wall time: stepping %.1f%%, drawing %.1f%%, outside both %.1f%%\n",
                100.0 * step / wallSeconds, 100.0 * draw / wallSeconds,
                100.0 * (1.0 - (step + draw) / wallSeconds));
    return 0;
}
