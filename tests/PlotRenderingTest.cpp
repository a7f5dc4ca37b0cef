// SPDX-License-Identifier: GPL-3.0-or-later
// The window-free drawing: coordinates, the line raster and one whole frame, pixel by pixel.

#include "SimulationTestSupport.h"

#include "plot/PlotCoordinates.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotRaster.h"
#include "plot/PlotScene.h"

#include "sim/Simulation.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(PlotGeometryTest, PointsSpreadOverTheWidthWithTruncation)
{
    const PlotGeometry wide = PlotGeometry::ForClientSize(800, 600);
    const double step = wide.PointStep(400);
    EXPECT_EQ(step, 800.0 / 399.0);
    for (const int i : {0, 1, 2, 3, 4})
        EXPECT_EQ(wide.PointX(i, step), 2 * i);
    EXPECT_EQ(wide.PointX(399, step), 800);

    const PlotGeometry thousand = PlotGeometry::ForClientSize(1000, 600);
    EXPECT_EQ(thousand.PointX(499, thousand.PointStep(500)), 999);  // just below 1000
}

TEST(PlotGeometryTest, CurvesShareTheZeroLineAndAQuarterHeightPerUnit)
{
    const PlotGeometry g = PlotGeometry::ForClientSize(800, 600);
    struct Case
    {
        double energyUnits;
        int y;
    };
    for (const Case c : {Case{1.0, 150}, Case{2.0, 0}, Case{-1.0, 450}, Case{0.8, 180},
                         Case{10.0, -1200}, Case{0.0, 300}})
        EXPECT_EQ(g.PotentialY(c.energyUnits * kEnergyUnit), c.y) << c.energyUnits;

    EXPECT_EQ(g.DensityY({1.0, 0.0}), 150);
    EXPECT_EQ(g.DensityY({0.0, 0.0}), 300);
    EXPECT_EQ(g.DensityY({std::nextafter(1.0, 2.0), 0.0}), 149);  // |psi|^2 just above 1

    // 601 rows put the zero line half-way between rows 300 and 301: 2.1 units lie between
    // -16 and -15 and truncate toward zero.
    const PlotGeometry odd = PlotGeometry::ForClientSize(800, 601);
    EXPECT_EQ(odd.PotentialY(2.1 * kEnergyUnit), -15);
}

TEST(PlotGeometryTest, NonFiniteAndHugeValuesAreClampedBeforeConversion)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TruncateToPixel(inf), kPixelLimit);
    EXPECT_EQ(TruncateToPixel(-inf), -kPixelLimit);
    EXPECT_EQ(TruncateToPixel(nan), -kPixelLimit);
    EXPECT_EQ(TruncateToPixel(1e300), kPixelLimit);
    EXPECT_EQ(TruncateToPixel(-15.5), -15);
    EXPECT_EQ(TruncateToPixel(179.99999), 179);

    const PlotGeometry g = PlotGeometry::ForClientSize(800, 600);
    EXPECT_EQ(g.DensityY({inf, 0.0}), -kPixelLimit);
    EXPECT_EQ(g.DensityY({nan, nan}), -kPixelLimit);
    EXPECT_EQ(g.PotentialY(-1e308), kPixelLimit);
}

// The block computations give exactly what the per-point functions give, special values
// included.
TEST(PlotGeometryTest, BlockCoordinatesEqualThePerPointOnes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 2.1, inf, -inf, nan, 1e300, -1e300,
                                  4.9e-324, 12345.678, -99999.5, 0.25, 7.0, -3.5, 1e-5};
    std::mt19937_64 generator(9);
    std::uniform_real_distribution<double> random(-3e6, 3e6);
    for (int i = 0; i < 1000; ++i)
        values.push_back(random(generator));
    std::vector<Amplitude> psi;
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
        psi.push_back({values[i] * 1e-3, values[i + 1] * 1e-6});
    const int count = static_cast<int>(values.size());
    const int pointCount = static_cast<int>(psi.size());
    for (const auto& g : {PlotGeometry::ForClientSize(800, 600), PlotGeometry::ForClientSize(1000, 601)}) {
        std::vector<int> ys(values.size()), xs(values.size()), densities(psi.size());
        ComputePotentialYs(g, values.data(), count, ys.data());
        ComputeDensityYs(g, psi.data(), pointCount, densities.data());
        const double step = g.PointStep(77);
        ComputePointXs(g, step, 13, count, xs.data());
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(ys[i], g.PotentialY(values[i] * 1.0)) << values[i];
            ASSERT_EQ(xs[i], g.PointX(13 + i, step)) << i;
        }
        for (int i = 0; i < pointCount; ++i)
            ASSERT_EQ(densities[i], g.DensityY(psi[i])) << i;
    }
}

// The image as text: '.' white, 'B' black, 'P' the potential's colour, '?' anything else.
std::vector<std::string> AsText(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            row += pixel == qRgb(255, 255, 255) ? '.'
                   : pixel == kDensityColor      ? 'B'
                   : pixel == kPotentialColor ? 'P'
                                                  : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

TEST(PlotRasterTest, LinesIncludeTheirFirstPixelButNotTheLast)
{
    QImage image = Canvas(6, 4);
    CPlotRaster raster(image);
    raster.SelectPen(kDensityColor);
    raster.MoveTo(0, 0);
    raster.LineTo(4, 2);  // k * 2/4 rounded half up: rows 0, 1, 1, 2
    raster.LineTo(4, 2);  // zero length: nothing
    EXPECT_EQ(AsText(image), (std::vector<std::string>{"B.....", ".BB...", "...B..", "......"}));
}

// Clipping must not move a single pixel: a line drawn into a small image gives the same
// pixels as the same line drawn into a large canvas around it, then cut out.
TEST(PlotRasterTest, ClippingKeepsEveryPixelOfTheUnclippedLine)
{
    constexpr int kWidth = 40, kHeight = 30, kMargin = 200;
    std::mt19937 generator(5);
    std::uniform_int_distribution<int> x(-kMargin, kWidth + kMargin);
    std::uniform_int_distribution<int> y(-kMargin, kHeight + kMargin);
    for (int line = 0; line < 2000; ++line) {
        const int x0 = x(generator), y0 = y(generator), x1 = x(generator), y1 = y(generator);
        QImage small = Canvas(kWidth, kHeight);
        QImage large = Canvas(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
        CPlotRaster clipped(small);
        CPlotRaster whole(large);
        clipped.MoveTo(x0, y0);
        clipped.LineTo(x1, y1);
        whole.MoveTo(x0 + kMargin, y0 + kMargin);
        whole.LineTo(x1 + kMargin, y1 + kMargin);
        ASSERT_EQ(small, large.copy(kMargin, kMargin, kWidth, kHeight))
            << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
    }
}

TEST(PlotRasterTest, ExtremeCoordinatesCostOnlyTheVisiblePixels)
{
    QImage image = Canvas(5, 5);
    CPlotRaster raster(image);
    raster.MoveTo(2, -kPixelLimit);
    raster.LineTo(2, kPixelLimit);
    raster.MoveTo(-kPixelLimit, -kPixelLimit);
    raster.LineTo(kPixelLimit, kPixelLimit);
    EXPECT_EQ(AsText(image), (std::vector<std::string>{"B.B..", ".BB..", "..B..", "..BB.", "..B.B"}));
}

// A hand-made state of four points on a 6 x 8 client area: zero line at row 4, two rows per
// unit, and x = 0, 2, 4, 6 for the points.
TEST(PlotSceneTest, DrawsThePotentialThenTheDensityOnTop)
{
    CSimulation simulation;
    MakeState(simulation, {0.0, 1.0 * kEnergyUnit, 2.0 * kEnergyUnit, -1.0 * kEnergyUnit},
              {{0.0, 0.0}, {0.6, 0.8}, {0.5, 0.5}, {0.0, 0.0}});
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));  // the scene must paint every pixel
    DrawPlotScene(image, PlotGeometry::ForClientSize(6, 8), simulation);
    EXPECT_EQ(AsText(image), (std::vector<std::string>{
                                 "....P.",
                                 "...PP.",
                                 "..B..P",
                                 ".B.BBP",
                                 "B....B",
                                 "......",
                                 "......",
                                 "......",
                             }));
}

TEST(PlotSceneTest, DivergedStateDrawsWithoutUndefinedConversions)
{
    const double inf = std::numeric_limits<double>::infinity();
    const Amplitude diverged[] = {{inf, -inf}, {std::nan(""), 1e200}, {0.0, 0.0}};
    std::vector<double> hugePotential(300);
    std::vector<Amplitude> psi(300);
    for (int i = 0; i < 300; ++i) {
        hugePotential[i] = (i % 2 == 0) ? 1e308 : -1e308;
        psi[i] = diverged[i % 3];
    }
    CSimulation simulation;
    MakeState(simulation, hugePotential, psi);
    QImage image(200, 100, QImage::Format_RGB32);
    DrawPlotScene(image, PlotGeometry::ForClientSize(200, 100), simulation);
    // Infinite and NaN densities go to the top, huge potentials to either edge: the curves
    // become vertical strokes through the picture.
    int black = 0, potential = 0;
    for (const std::string& row : AsText(image)) {
        black += static_cast<int>(std::count(row.begin(), row.end(), 'B'));
        potential += static_cast<int>(std::count(row.begin(), row.end(), 'P'));
    }
    EXPECT_GT(black, 100);
    EXPECT_GT(potential, 100);
}

// Merging the lines of a pixel column must not change a pixel: the fast frame equals the
// frame drawn line by line, for grids denser and sparser than the width, wild densities and
// non-finite values.
TEST(PlotSceneTest, MergedColumnsDrawTheSamePixelsAsLineByLine)
{
    std::mt19937_64 generator(17);
    std::uniform_real_distribution<double> amplitude(-1.6, 1.6);
    std::uniform_real_distribution<double> energy(-2.5, 2.5);
    const double inf = std::numeric_limits<double>::infinity();
    struct Size
    {
        int width, height;
    };
    for (const int points : {2, 7, 300, 1001, 4000, 100000}) {
        std::vector<Amplitude> psi(points);
        std::vector<double> potential(points);
        for (int i = 0; i < points; ++i) {
            // long stretches of equal values, smooth parts and noise
            const double smooth = std::sin(i * 0.01);
            psi[i] = (i % 97 < 30) ? Amplitude{0.5, 0.5}
                     : (i % 97 < 60) ? Amplitude{smooth, 0.0}
                                     : Amplitude{amplitude(generator), amplitude(generator)};
            potential[i] = ((i / 50) % 2 == 0 ? energy(generator) : 0.7) * kEnergyUnit;
        }
        if (points > 100) {
            psi[points / 3] = {inf, 0.0};
            psi[points / 2] = {std::nan(""), 0.0};
            potential[points / 4] = -inf;
        }
        CSimulation simulation;
        MakeState(simulation, potential, psi);
        for (const Size size : {Size{1000, 600}, Size{200, 150}, Size{1500, 601}, Size{3, 4}}) {
            const PlotGeometry geometry = PlotGeometry::ForClientSize(size.width, size.height);
            QImage fast(size.width, size.height, QImage::Format_RGB32);
            QImage reference(size.width, size.height, QImage::Format_RGB32);
            DrawPlotScene(fast, geometry, simulation);
            DrawPlotSceneLineByLine(reference, geometry, simulation);
            ASSERT_EQ(fast, reference) << points << " points in " << size.width << " x " << size.height;
        }
    }
}

// Absorbing layers show as a pale band behind the curves, over the pixel columns of their
// grid points; without layers the picture has no band.
TEST(PlotSceneTest, AbsorbingLayersShowAsABandBehindTheCurves)
{
    PhysicsOptions options;
    options.absorbingWidth = 0.1;
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed, options));
    ASSERT_EQ(simulation.AbsorbingLayers().LeftEnd(), 50);      // points with i dx < 0.1
    ASSERT_EQ(simulation.AbsorbingLayers().RightBegin(), 450);  // with (J - 1 - i) dx < 0.1
    QImage image(1000, 600, QImage::Format_RGB32);
    const PlotGeometry geometry = PlotGeometry::ForClientSize(1000, 600);
    DrawPlotScene(image, geometry, simulation);
    const double step = geometry.PointStep(500);
    const int leftEdge = geometry.PointX(49, step);   // 98
    const int rightEdge = geometry.PointX(450, step); // 901
    for (int x = 0; x < 1000; ++x) {
        const bool band = x <= leftEdge || x >= rightEdge;
        ASSERT_EQ(image.pixel(x, 20), band ? kAbsorbingBandColor : kPlotBackgroundColor) << x;
    }
    EXPECT_EQ(image.pixel(503, 300 - 120), kPotentialColor) << "the barrier is drawn";
    EXPECT_EQ(image.pixel(0, 300), kDensityColor) << "and the density on top";

    QImage reference(1000, 600, QImage::Format_RGB32);
    DrawPlotSceneLineByLine(reference, geometry, simulation);
    EXPECT_EQ(image, reference);

    simulation.SetAbsorbingLayers(0.0);
    DrawPlotScene(image, geometry, simulation);
    for (int x = 0; x < 1000; ++x)
        ASSERT_EQ(image.pixel(x, 20), kPlotBackgroundColor) << x;
}

// The colours the Parts give, by name.
TEST(PlotColorsTest, NamesHoldTheProgramsColours)
{
    EXPECT_EQ(kPotentialColor, qRgb(150, 150, 120));
    EXPECT_EQ(kDensityColor, qRgb(0, 0, 0));
    EXPECT_EQ(kZeroEnergyColor, qRgb(0, 0, 255));
    EXPECT_EQ(kMeanEnergyColor, qRgb(255, 0, 0));
    EXPECT_EQ(kDrawnCurveColor, qRgb(0, 255, 0));
    EXPECT_EQ(kLegendBackgroundColor, qRgb(192, 192, 192));
    for (const QRgb other : {kPotentialColor, kDensityColor, kPlotBackgroundColor, kZeroEnergyColor,
                             kMeanEnergyColor, kDrawnCurveColor, kLegendBackgroundColor})
        EXPECT_NE(kAbsorbingBandColor, other) << "a colour no other element uses";
}

}  // namespace
