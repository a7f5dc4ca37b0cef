// Runs the real window on a potential of 100000 points, 10 steps per frame, for a fixed time,
// and reports the frames per second and how the wall time divides between stepping, drawing
// (including putting the frame on the screen) and everything else.
//
// Usage: tavon-window-bench [--seconds N] [--file PATH]

#include "app/Tavon_1_1.h"
#include "framework/FrameWnd.h"
#include "framework/IdleLoop.h"
#include "io/PotentialFileReader.h"
#include "view/Tavon_1_1View.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The application with a stopwatch around its idle hook.
class CTimedApp : public CTavon_1_1App
{
public:
    QStringList CommandLineArguments() const override { return {QStringLiteral("tavon")}; }

    bool OnIdle(long count) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool more = CTavon_1_1App::OnIdle(count);
        idleNanoseconds += timer.nsecsElapsed();
        return more;
    }

    qint64 idleNanoseconds = 0;
};

std::vector<double> PotentialValues(const QString& path)
{
    std::vector<double> values;
    if (!path.isEmpty()) {
        CDoubleArray array(400, 400);
        if (ReadPotentialValues(QFile::encodeName(path).toStdString(), array).opened)
            values.assign(array.GetData(), array.GetData() + array.GetCount());
        return values;
    }
    // A landscape of wells and barriers across 100000 points.
    for (int i = 0; i < kMaxPotentialValues; ++i)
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
    const QCommandLineOption file("file", "Potential file (default: 100000 generated values).", "PATH");
    parser.addOptions({seconds, file});
    parser.process(application);

    const std::vector<double> values = PotentialValues(parser.value(file));
    if (values.size() < static_cast<std::size_t>(kMinPotentialValues)) {
        std::fprintf(stderr, "tavon-window-bench: no usable potential file\n");
        return 1;
    }

    CTimedApp app;
    if (!app.InitInstance())
        return 1;
    auto* view = dynamic_cast<CTavon_1_1View*>(app.m_pMainWnd->GetActiveView());
    // A client area of 1000 x 600 for the view.
    QApplication::processEvents();
    app.m_pMainWnd->resize(app.m_pMainWnd->size() + QSize(1000, 600) - view->size());
    QApplication::processEvents();
    CSimulation& simulation = view->Simulation();

    qint64 drawNanoseconds = 0;
    long frames = 0;
    simulation.SetRenderHook([&] {
        QElapsedTimer timer;
        timer.start();
        view->RenderFrame();
        drawNanoseconds += timer.nsecsElapsed();
        ++frames;
    });
    const int points = static_cast<int>(values.size());
    const double stableStep = 0.5 / (4.0 * points * points);  // well inside the bound
    simulation.m_nStepsPerFrame = 10;
    view->RunSetUp([&] {
        simulation.SetUpFilePotential(values.data(), points, stableStep, 0.25, BoundaryFixed);
    });

    // Measure from the first idle frame on.
    drawNanoseconds = 0;
    frames = 0;
    app.idleNanoseconds = 0;
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(static_cast<int>(parser.value(seconds).toDouble() * 1000), &application,
                       &QApplication::quit);
    CIdleLoop idle([&app](long count) { return app.OnIdle(count); });
    QApplication::exec();
    const double wallSeconds = wall.nsecsElapsed() * 1e-9;
    app.ExitInstance();

    const double draw = drawNanoseconds * 1e-9;
    const double step = app.idleNanoseconds * 1e-9 - draw;
    std::printf("%d points, 10 steps per frame, view %d x %d, %.1f s\n", points, view->width(),
                view->height(), wallSeconds);
    std::printf("frames per second: %.1f\n", frames / wallSeconds);
    std::printf("share of wall time: stepping %.1f%%, drawing %.1f%%, outside both %.1f%%\n",
                100.0 * step / wallSeconds, 100.0 * draw / wallSeconds,
                100.0 * (1.0 - (step + draw) / wallSeconds));
    return 0;
}
