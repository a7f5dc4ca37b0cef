// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching view's picture: its |psi|^2 axis holds every peak, and only grows.

#include "SimulationTestSupport.h"

#include "plot/Colors.h"
#include "plot/DensityScale.h"
#include "plot/TeachingScene.h"
#include "sim/StepLoop.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DensityScaleTest, RoundsUpWithRoomAndOnlyGrows)
{
    for (const auto& [value, nice] :
         {std::pair{1.0, 1.0}, std::pair{1.01, 2.0}, std::pair{2.0, 2.0}, std::pair{2.5, 5.0},
          std::pair{7.0, 10.0}, std::pair{0.03, 0.05}, std::pair{0.0, 1.0},
          std::pair{std::nan(""), 1.0}, std::pair{HUGE_VAL, 1.0}})
        EXPECT_DOUBLE_EQ(NiceCeiling(value), nice) << value;

    CDensityScale scale;
    EXPECT_EQ(scale.Top(), 1.0) << "nothing seen yet";
    EXPECT_EQ(scale.Observe(1.0), 2.0) << "a tenth to spare";
    EXPECT_EQ(scale.Observe(0.3), 2.0) << "a smaller peak keeps the scale";
    EXPECT_EQ(scale.Observe(3.9), 5.0);
    EXPECT_EQ(scale.Observe(NAN), 5.0);
    scale.Reset();
    EXPECT_EQ(scale.Observe(0.3), 0.5) << "a new set-up starts again";
}

// Whether a pixel is of the density curve's blue (antialiased edges included).
bool IsDensityBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 30;
}

// A packet reflected by a high barrier interferes with itself: peaks near 4, twice what the
// original plot shows before it cuts them off. Drawn at its tallest, every peak stays below
// the top of the plot area, and the curve reaches above half of it.
TEST(TeachingSceneTest, ATallInterferencePeakStaysInsideThePicture)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 5.0, BoundaryFixed));
    CDensityScale scale;
    scale.Observe(LargestDensity(simulation));
    double tallest = 0.0;
    std::int64_t tallestStep = 0;
    while (simulation.Time() < 6e-4) {  // past the reflection
        RunSteps(simulation, 40);
        scale.Observe(LargestDensity(simulation));
        if (LargestDensity(simulation) > tallest) {
            tallest = LargestDensity(simulation);
            tallestStep = simulation.StepCount();
        }
    }
    ASSERT_GT(tallest, 3.0) << "a peak the original plot would cut off";

    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 5.0, BoundaryFixed));
    RunSteps(simulation, tallestStep);
    QImage picture(1280, 720, QImage::Format_RGB32);
    DrawTeachingScene(picture, simulation, scale.Top());
    const QRectF area = TeachingPlotArea(picture.width(), picture.height());
    int highestBlue = picture.height();
    // The legend's sample line is in the top margin's right half; the peaks are left of the
    // barrier, in the left half.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = static_cast<int>(area.left()) + 2; x < static_cast<int>(area.center().x());
             ++x) {
            if (IsDensityBlue(picture.pixel(x, y))) {
                highestBlue = std::min(highestBlue, y);
                break;
            }
        }
    }
    EXPECT_GE(highestBlue, area.top() - 2.0);
    EXPECT_LT(highestBlue, area.top() + area.height() / 2.0);
    // The tallest peak is drawn where it belongs, not cut off at a fixed height.
    const double peakRow = area.bottom() - tallest / scale.Top() * area.height();
    EXPECT_NEAR(highestBlue, peakRow, 4.0);
}

}  // namespace
