// SPDX-License-Identifier: GPL-3.0-or-later
// The window's heavy work beside its thread: a job's result arrives only while it is the
// latest; a large grid's start from stationary states is set up by a worker and then runs as
// tavon-batch's; the teaching view's levels of a large grid come later, with tavon-batch's
// pixels.

#include "AppFixture.h"
#include "BatchProcess.h"

#include "resources/Resource.h"
#include "view/BackgroundJob.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the event loop, which waits for events as the program's does (and so runs its idle
// loop), until the condition holds, a minute at most; whether it held.
bool ProcessEventsUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(5);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

TEST(BackgroundJobTest, OnlyTheLatestStartArrives)
{
    QObject receiver;
    std::vector<int> arrived;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto job = std::make_unique<CBackgroundJob>(&receiver);
    job->Start<int>([released] { released.wait(); return 1; },
                    [&](int result) { arrived.push_back(result); });
    EXPECT_TRUE(job->Pending());
    job->Start<int>([] { return 2; }, [&](int result) { arrived.push_back(result); });
    ASSERT_TRUE(ProcessEventsUntil([&] { return !job->Pending(); }));
    release.set_value();
    // The first job ends now; its result is stale and dropped.
    job->Start<int>([] { return 3; }, [&](int result) { arrived.push_back(result); });
    job->Cancel();
    EXPECT_FALSE(job->Pending());
    std::atomic<bool> done{false};
    job->Start<int>(
        [&done] {
            done = true;
            return 4;
        },
        [&](int result) { arrived.push_back(result); });
    job.reset();  // waits for the jobs under way, whose results then go nowhere
    EXPECT_TRUE(done);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived, std::vector<int>{2});
}

class BackgroundWorkTest : public AppFixture
{
protected:
    static constexpr int kPoints = 30000;  // beyond CTavon_1_1View::kBackgroundFrom
    static constexpr double kTimeStep = 1e-10;

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_GE(kPoints, CTavon_1_1View::kBackgroundFrom);
        {
            std::ofstream file(filePath);
            for (int i = 0; i < kPoints; ++i) {
                const double x = static_cast<double>(i) / kPoints;
                values.push_back(40.0 * (x - 0.5) * (x - 0.5) + 0.2 * std::sin(40.0 * x));
                file << values.back() << '\n';
            }
        }
        // The values as the file gives them back.
        std::ifstream read(filePath);
        for (double& value : values)
            read >> value;
    }

    void SetUpTheFile() { view->SetUp(SetUpRequest::ForFile(values.data(), kPoints, kTimeStep, 0.3, BoundaryFixed)); }

    // tavon-batch's options of the file set up by SetUpTheFile, then these.
    std::vector<std::string> FileOptions(const std::vector<std::string>& more) const
    {
        std::vector<std::string> options = {"--potential", "file",  "--file",  filePath,
                                            "--time-step", "1e-10", "--start", "0.3"};
        options.insert(options.end(), more.begin(), more.end());
        return options;
    }

    std::string filePath = (directory.Path() / "wide.pot").string();
    std::vector<double> values;
};

TEST_F(BackgroundWorkTest, ALargeGridsStationaryStartIsSetUpBesideTheWindow)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    ASSERT_EQ(Simulation().Points(), 500);
    app->StartIdleLoop();
    // The state at the moment the set-up is taken in, before any step.
    std::vector<Amplitude> started;
    std::int64_t startedAt = -1;
    QObject::connect(view, &CTavon_1_1View::ExperimentSetUp, view, [&] {
        started.assign(Simulation().Psi(), Simulation().Psi() + Simulation().Points());
        startedAt = Simulation().StepCount();
    });
    Remembered().m_initial = InitialState(InitialState::Kind::State, 3);
    SetUpTheFile();
    // At once: the run on screen stops, and the picture says why it waits.
    EXPECT_TRUE(view->SettingUp());
    EXPECT_EQ(Simulation().Points(), 500) << "the last set-up stays until the new one is ready";
    EXPECT_EQ(Run().m_bRunning, 0);
    EXPECT_EQ(view->BusyNote(), QStringLiteral("Obliczanie…"));
    frame->ExecuteCommand(ID_OPCJE_LICZ);
    EXPECT_EQ(Run().m_bRunning, 0) << "the run waits for its set-up";
    ASSERT_TRUE(ProcessEventsUntil([&] { return !view->SettingUp(); }));
    EXPECT_TRUE(view->BusyNote().isEmpty());
    ASSERT_EQ(Simulation().Points(), kPoints);
    EXPECT_TRUE(view->Session().StartedFromStates());
    // The result that arrived starts the run through the idle loop, without input.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Simulation().StepCount() > 0; }));
    Run().m_bRunning = 0;
    // tavon-batch's start, bit for bit.
    EXPECT_EQ(startedAt, 0);
    ASSERT_EQ(started.size(), static_cast<std::size_t>(kPoints));
    std::istringstream csv(
        RunBatch(FileOptions({"--initial", "state:3", "--steps", "0", "--csv", "-"})));
    std::string line;
    std::getline(csv, line);
    int i = 0;
    for (; std::getline(csv, line) && i < kPoints; ++i) {
        std::istringstream cells(line);
        std::string cell[4];
        for (std::string& c : cell)
            std::getline(cells, c, ',');
        ASSERT_EQ(started[static_cast<std::size_t>(i)].re, std::stod(cell[2])) << i;
        ASSERT_EQ(started[static_cast<std::size_t>(i)].im, std::stod(cell[3])) << i;
    }
    EXPECT_EQ(i, kPoints);

    // Two set-ups in a row: the second is the one that runs.
    Remembered().m_initial = InitialState(InitialState::Kind::State, 5);
    SetUpTheFile();
    Remembered().m_initial = InitialState(InitialState::Kind::State, 1);
    SetUpTheFile();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !view->SettingUp(); }));
    EXPECT_EQ(view->Session().Experiment().initial.n, 1);
    // A small grid's set-up is made at once, and makes a large one under way stale.
    Remembered().m_initial = InitialState(InitialState::Kind::State, 2);
    SetUpTheFile();
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 1000, 10.0, BoundaryFixed));
    EXPECT_FALSE(view->SettingUp());
    EXPECT_EQ(Simulation().Points(), 1000);
    QElapsedTimer clock;
    clock.start();
    ProcessEventsUntil([&] { return clock.elapsed() > 1000; });
    EXPECT_EQ(Simulation().Points(), 1000);
    Remembered().m_initial = InitialState{};
}

TEST_F(BackgroundWorkTest, ALargeGridsLevelsComeLaterWithTavonBatchsPixels)
{
    if (!view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    if (!view->TeachingPicture().ShowsEnergyLevels()) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_POZIOMY));
    }
    SetUpTheFile();  // a packet: made at once
    Run().m_bRunning = 0;
    EXPECT_FALSE(view->SettingUp());
    EXPECT_TRUE(view->FindingLevels());
    EXPECT_EQ(view->BusyNote(), QStringLiteral("Obliczanie poziomów…"));
    const QSize size = view->size();
    const std::string sizeOption =
        std::to_string(size.width()) + "x" + std::to_string(size.height());
    const QString saved = QString::fromStdString((directory.Path() / "window.png").string());
    const std::string batch = (directory.Path() / "batch.png").string();
    const auto BatchPicture = [&](std::vector<std::string> options) {
        options.insert(options.begin(), {"--steps", "0", "--png", batch, "--view", "teaching",
                                         "--size", sizeOption});
        RunBatch(FileOptions(options));
        return QImage(QString::fromStdString(batch)).convertToFormat(QImage::Format_RGB32);
    };
    // Until the levels come, the picture has none: below its legend, which names them, it is
    // the picture without the part.
    ASSERT_TRUE(view->SaveFrame(saved));
    const QImage before = QImage(saved).convertToFormat(QImage::Format_RGB32);
    const QRect belowTheLegend(0, size.height() / 10, size.width(), size.height() - size.height() / 10);
    EXPECT_EQ(before.copy(belowTheLegend), BatchPicture({}).copy(belowTheLegend));
    const QImage levels = BatchPicture({"--energy-levels"});
    EXPECT_NE(before.copy(belowTheLegend), levels.copy(belowTheLegend));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !view->FindingLevels(); }));
    EXPECT_TRUE(view->BusyNote().isEmpty());
    ASSERT_TRUE(view->SaveFrame(saved));
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32), levels);
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_POZIOMY));
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
}

}  // namespace
