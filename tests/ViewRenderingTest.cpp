// SPDX-License-Identifier: GPL-3.0-or-later
// The view's back buffer: when it is drawn anew, when a paint only copies it.

#include "plot/PlotScene.h"
#include "view/Tavon_1_1View.h"


#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

QImage ExpectedFrame(const CSimulation& simulation, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    DrawPlotScene(image, PlotGeometry::ForClientSize(width, height), simulation);
    return image;
}

class ViewRenderingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(600, 500);
        view.setParent(&host);
        view.setGeometry(0, 0, 400, 300);
        host.show();
    }
    void TearDown() override { view.setParent(nullptr); }
    // A child's resize reaches it at once.
    void Resize(int width, int height) { view.resize(width, height); }
    QImage Screen() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget host;
    CTavon_1_1View view;
};

TEST_F(ViewRenderingTest, WithoutASimulationNothingIsDrawn)
{
    const QImage screen = Screen();
    const QRgb background = view.palette().color(QPalette::Base).rgb();
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            ASSERT_EQ(screen.pixel(x, y), background);
}

TEST_F(ViewRenderingTest, SetUpRendersTheFirstFrameIntoTheBackBuffer)
{
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    EXPECT_FALSE(view.NeedsFullRedraw());
    EXPECT_EQ(view.BackBuffer(), ExpectedFrame(view.Simulation(), 400, 300));
    EXPECT_EQ(Screen(), view.BackBuffer());
}

TEST_F(ViewRenderingTest, IdleTickStepsAndDrawsWhileRunning)
{
    CSimulation& simulation = view.Simulation();
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    const QImage first = view.BackBuffer();
    EXPECT_EQ(view.IdleTick(), 1);
    EXPECT_NE(view.BackBuffer(), first);
    EXPECT_EQ(view.BackBuffer(), ExpectedFrame(simulation, 400, 300));

    view.RunControl().m_bRunning = 0;
    const QImage stopped = view.BackBuffer();
    EXPECT_EQ(view.IdleTick(), 0);
    EXPECT_EQ(view.BackBuffer(), stopped);
}

TEST_F(ViewRenderingTest, PaintCopiesTheFrameUnlessTheWindowWasResized)
{
    CSimulation& simulation = view.Simulation();
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    view.RunControl().m_bRunning = 0;
    const QImage drawn = view.BackBuffer();

    // A change that nobody has drawn yet: a plain paint still shows the stored frame.
    std::vector<Amplitude> psi(simulation.Psi(), simulation.Psi() + simulation.Points());
    for (int i = 0; i < 100; ++i)
        psi[i] = {1.5, 0.0};
    simulation.ReplaceWaveFunction(psi.data());
    EXPECT_EQ(Screen(), drawn);

    // After a resize the next paint draws the state anew at the new size...
    Resize(320, 200);
    EXPECT_TRUE(view.NeedsFullRedraw());
    EXPECT_EQ(Screen(), ExpectedFrame(simulation, 320, 200));
    EXPECT_FALSE(view.NeedsFullRedraw());
    // ... and a second paint only copies it.
    psi[300] = {1.5, 0.0};
    simulation.ReplaceWaveFunction(psi.data());
    const QImage copied = Screen();
    EXPECT_EQ(copied, view.BackBuffer());
    EXPECT_NE(copied, ExpectedFrame(simulation, 320, 200));
}

TEST_F(ViewRenderingTest, ZeroHeightKeepsTheSizeAndTheBackBuffer)
{
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    const QImage before = view.BackBuffer();
    Resize(400, 0);  // minimised
    EXPECT_FALSE(view.NeedsFullRedraw());
    EXPECT_EQ(view.Geometry().height, 300);
    EXPECT_EQ(view.BackBuffer(), before);
    view.IdleTick();  // drawing goes on into the old buffer
    EXPECT_EQ(view.BackBuffer().size(), QSize(400, 300));

    Resize(200, 100);
    EXPECT_TRUE(view.NeedsFullRedraw());
    EXPECT_EQ(view.BackBuffer().size(), QSize(200, 100));
}

TEST_F(ViewRenderingTest, ZeroWidthWithAPositiveHeightIsAccepted)
{
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    Resize(0, 100);
    EXPECT_EQ(view.Geometry().width, 0);
    view.RenderFrame();  // nothing to draw into, and no crash
    EXPECT_FALSE(view.NeedsFullRedraw());
}

// A client area beyond the largest picture keeps a back buffer of the largest picture: the
// top-left part of the plot, with the pixels the whole area would have there.
TEST_F(ViewRenderingTest, ClientAreasBeyondTheLargestPictureDrawTheirTopLeftPart)
{
    CSimulation& simulation = view.Simulation();
    view.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    for (const QSize size : {QSize(12000, 301), QSize(257, 10250)}) {
        Resize(size.width(), size.height());
        view.RenderFrame();
        const QSize kept(std::min(size.width(), kMaxPictureSide), std::min(size.height(), kMaxPictureSide));
        ASSERT_EQ(view.BackBuffer().size(), kept);
        EXPECT_EQ(view.BackBuffer(), ExpectedFrame(simulation, size.width(), size.height()).copy(QRect(QPoint(0, 0), kept)));
    }
    Resize(400, 300);
    view.RenderFrame();
    EXPECT_EQ(view.BackBuffer(), ExpectedFrame(simulation, 400, 300)) << "sizes within the cap as before";
}

// The idle tick: steps and a frame while running, nothing while stopped.
TEST(RunControlTest, StepsAndRendersOnlyWhileRunning)
{
    CSimulation simulation;
    CRunControl run;
    int frames = 0;
    const auto render = [&frames] { ++frames; };
    EXPECT_EQ(run.IdleTick(simulation, render), 0);  // empty
    EXPECT_EQ(frames, 0);

    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    const std::vector<Amplitude> before(simulation.Psi(), simulation.Psi() + 400);
    EXPECT_EQ(run.IdleTick(simulation, render), 0);  // stopped
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(simulation.StepCount(), 0);

    CSimulation twin;
    twin.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    twin.Advance(10);
    run.m_bRunning = 1;
    EXPECT_EQ(run.IdleTick(simulation, render), 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(simulation.StepCount(), 10) << "the steps of one frame";
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(twin.Psi()[i].re, simulation.Psi()[i].re) << i;
        ASSERT_EQ(twin.Psi()[i].im, simulation.Psi()[i].im) << i;
    }
}

// At a speed the frames come at the display's rate and the run keeps to simulated time: after
// a second of frames, the steps that fill kNormalSpeed times the speed; a grid too large to
// keep up goes as fast as short frames allow.
TEST(RunControlTest, ASpeedKeepsToSimulatedTime)
{
    using Clock = CRunControl::Clock;
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    CRunControl run;
    run.m_bRunning = 1;
    run.SetSpeed(2.0);
    const Clock::time_point start{std::chrono::seconds(1000)};
    int frames = 0;
    const auto render = [&frames] { ++frames; };
    const std::chrono::microseconds frame(16700);  // just beyond a sixtieth of a second
    for (int k = 0; k <= 60; ++k)
        run.IdleTick(simulation, render, start + k * frame);
    EXPECT_EQ(frames, 61);
    const double second = std::chrono::duration<double>(60 * frame).count();
    EXPECT_EQ(simulation.StepCount(),
              static_cast<std::int64_t>(std::floor(second * 2.0 * kNormalSpeed / simulation.TimeStep())));
    // Not yet time for the next frame: nothing happens.
    EXPECT_EQ(run.IdleTick(simulation, render, start + 60 * frame + std::chrono::microseconds(1000)), 1);
    EXPECT_EQ(frames, 61);

    CSimulation large;
    large.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.8, BoundaryFixed));
    CRunControl fast;
    fast.m_bRunning = 1;
    fast.SetSpeed(100.0);
    for (int k = 0; k <= 3; ++k)
        fast.IdleTick(large, render, start + k * frame);
    EXPECT_EQ(large.StepCount(), 3 * 800) << "4e6 point updates a frame at most, behind from the first";
}

// A run with an end stops exactly there, whatever the frames' steps, and then runs on freely.
TEST(RunControlTest, ARunStopsAtItsEnd)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    CRunControl run;
    run.m_bRunning = 1;
    RunEnd end;
    end.steps = 25;
    run.SetEnd(end, simulation.StepCount());
    const auto render = [] {};
    while (run.IdleTick(simulation, render) != 0) {
    }
    EXPECT_EQ(simulation.StepCount(), 25);
    EXPECT_TRUE(run.End().IsOpen());
    run.m_bRunning = 1;
    run.IdleTick(simulation, render);
    EXPECT_EQ(simulation.StepCount(), 35);
}

}  // namespace
