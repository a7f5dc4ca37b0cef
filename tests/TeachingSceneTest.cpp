// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching view's picture: its |psi|^2 axis holds every peak, and only grows.

#include "LevelLines.h"
#include "SimulationTestSupport.h"

#include "plot/Colors.h"
#include "plot/CurveRaster.h"
#include "plot/DensityScale.h"
#include "plot/LevelMarks.h"
#include "plot/PhaseFill.h"
#include "plot/TeachingHeading.h"
#include "plot/TeachingPicture.h"
#include "plot/WellLevels.h"
#include "plot/TeachingScene.h"
#include "plot/TeachingAxis.h"
#include "plot/TeachingStyle.h"
#include "translations/UiTranslation.h"
#include "session/Session.h"
#include "sim/StepLoop.h"
#include "sim/Units.h"
#include "spectrum/BoundStates.h"

#include <QImage>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

// A scale that follows the peak grows at once and shrinks by at most a twentieth a picture,
// down to the present peak's top and never below it.
TEST(DensityScaleTest, AFollowingScaleShrinksSlowlyToThePresentPeak)
{
    CDensityScale scale;
    EXPECT_EQ(scale.Follow(1.0), 2.0);
    EXPECT_EQ(scale.Follow(3.9), 5.0) << "grows at once";
    double top = scale.Top();
    for (int picture = 0; picture < 200; ++picture) {
        const double next = scale.Follow(0.3);
        EXPECT_GE(next, top * (1.0 - CDensityScale::kFollowingShrink) * (1.0 - 1e-15));
        EXPECT_GE(next, 0.5) << "never below the present peak's top";
        top = next;
    }
    EXPECT_EQ(top, 0.5) << "arrived";
    EXPECT_EQ(scale.Follow(NAN), 0.5);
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

// Tunnelling through V = 1.2 at J = 2000: after the collision 1.5 % has passed. On the growing
// linear axis the transmitted packet is a few pixels tall; on the logarithmic axis it stands
// at least 20 px above the baseline of a 1280 x 720 picture, and the axis's ticks are powers of
// ten down to 1e-8 of its top.
TEST(TeachingSceneTest, TheLogarithmicAxisShowsTheTunnelledPart)
{
    CSimulation simulation;
    PhysicsOptions physics;
    physics.absorbingWidth = 0.1;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 1.2, BoundaryFixed, physics));
    CDensityScale scale;
    scale.Observe(LargestDensity(simulation));
    while (simulation.Time() < 4.5e-4) {
        RunSteps(simulation, 100);
        scale.Observe(LargestDensity(simulation));
    }
    // How tall the density's curve stands right of the barrier, before the right layer.
    const auto transmittedHeight = [&](bool logarithmic) {
        QImage picture(1280, 720, QImage::Format_RGB32);
        TeachingExtras extras;
        extras.logDensity = logarithmic;
        DrawTeachingScene(picture, simulation, scale.Top(), extras);
        const QRectF area = TeachingPlotArea(picture.width(), picture.height());
        int highest = static_cast<int>(area.bottom());
        for (int x = static_cast<int>(area.left() + 0.55 * area.width());
             x < static_cast<int>(area.left() + 0.88 * area.width()); ++x) {
            for (int y = static_cast<int>(area.top()); y < highest; ++y) {
                if (IsDensityBlue(picture.pixel(x, y))) {
                    highest = y;
                    break;
                }
            }
        }
        return area.bottom() - highest;
    };
    EXPECT_LT(transmittedHeight(false), 20.0) << "the linear axis hides it";
    EXPECT_GE(transmittedHeight(true), 20.0);

    const Axis axis{0.0, 5.0, 100.0, 900.0, kLogDensityDecades};
    EXPECT_EQ(axis.Ticks(), (std::vector<double>{1.0, 0.1, 0.01, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7}));
    EXPECT_DOUBLE_EQ(axis.Y(5.0), 100.0);
    EXPECT_DOUBLE_EQ(axis.Y(5e-8), 900.0);
    EXPECT_DOUBLE_EQ(axis.Y(5e-4), 500.0);
    EXPECT_EQ(axis.Y(0.0), 900.0);
    EXPECT_EQ(axis.Y(1e-30), 900.0);
}

// The oscillator's ten lowest levels at J = 2000 as lines across the well: ten lines, each
// between its turning points 1/2 -+ sqrt(2 E / K), equally spaced to a pixel, none hidden and
// the lowest above the |psi|^2 baseline.
TEST(TeachingSceneTest, TheOscillatorsLevelsAreLinesAcrossTheWellEquallySpaced)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
    // No packet crossing the lines, so that each is one run of its colour.
    const std::vector<Amplitude> nothing(2000, Amplitude{0.0, 0.0});
    simulation.ReplaceWaveFunction(nothing.data());
    CTeachingPicture teaching;
    teaching.Show(TeachingPart::WellLevels, true);
    QImage picture(1280, 720, QImage::Format_RGB32);
    teaching.Draw(picture, simulation);
    const QRectF area = TeachingPlotArea(picture.width(), picture.height());
    const std::vector<LevelLine> lines = LevelLines(picture, area);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWellLevels));
    EXPECT_LT(lines.front().row, area.bottom() - 4.0) << "above the baseline";
    const std::vector<double> energies = LevelEnergies(simulation, 0, kWellLevels);
    const double spacing = (lines.front().row - lines.back().row) / (kWellLevels - 1.0);
    for (int n = 0; n < kWellLevels; ++n) {
        const LevelLine& line = lines[static_cast<std::size_t>(n)];
        EXPECT_NEAR(lines.front().row - line.row, n * spacing, 1.0) << n;
        const double reach = std::sqrt(2.0 * energies[static_cast<std::size_t>(n)] / 10.0);
        EXPECT_NEAR(line.left, area.left() + (0.5 - reach) * area.width(), 3.0) << n;
        EXPECT_NEAR(line.right, area.left() + (0.5 + reach) * area.width(), 3.0) << n;
    }
}

// A start made of levels shows each level's share as a bar after its number, and <E> +- Delta E
// along the energy axis: for two levels in the shares 0.8 and 0.2, bars in the ratio 4 and a
// bracket from E_0 + 0.2 (E_1 - E_0) - Delta E to ..., Delta E = 0.4 (E_1 - E_0); for equal
// shares the bracket reaches exactly from the one level to the other.
TEST(TeachingSceneTest, ALevelsStartShowsItsSharesAndItsEnergySpread)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
    const std::vector<Amplitude> nothing(2000, Amplitude{0.0, 0.0});
    simulation.ReplaceWaveFunction(nothing.data());
    const QRectF area = TeachingPlotArea(1280, 720);
    // The lines where no bars are beside them.
    CTeachingPicture plain;
    plain.Show(TeachingPart::WellLevels, true);
    QImage withoutShares(1280, 720, QImage::Format_RGB32);
    plain.Draw(withoutShares, simulation);
    const std::vector<LevelLine> lines = LevelLines(withoutShares, area);
    ASSERT_GE(lines.size(), 2u);
    const int bracketColumn = static_cast<int>(area.left() + 3.0 * LineWidth(1280));
    const auto isEnergy = [](QRgb p) {
        return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
    };
    for (const std::vector<double>& shares :
         {std::vector<double>{0.8, 0.2}, std::vector<double>{0.5, 0.5}}) {
        CTeachingPicture teaching;
        teaching.Show(TeachingPart::WellLevels, true);
        teaching.SetLevelShares(shares);
        QImage picture(1280, 720, QImage::Format_RGB32);
        teaching.Draw(picture, simulation);
        // The bar: the longest run of the levels' colour right of the line and its number.
        std::vector<int> bars;
        for (int n = 0; n < 2; ++n) {
            const LevelLine& line = lines[static_cast<std::size_t>(n)];
            int longest = 0;
            for (int x = line.right + 2; x < static_cast<int>(area.right()); ++x) {
                int end = x;
                while (end < static_cast<int>(area.right()) && IsLevelColour(picture.pixel(end, line.row)))
                    ++end;
                longest = std::max(longest, end - x);
                x = end;
            }
            bars.push_back(longest);
        }
        // Lengths in the shares' ratio, to a pixel of each edge.
        EXPECT_NEAR(bars[0] * shares[1], bars[1] * shares[0], 1.5) << bars[0] << " " << bars[1];
        // The bracket's ends, in the column of its upright.
        int top = -1;
        int bottom = -1;
        for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
            if (!isEnergy(picture.pixel(bracketColumn, y)))
                continue;
            top = top < 0 ? y : top;
            bottom = y;
        }
        ASSERT_GE(top, 0);
        const double gap = lines[0].row - lines[1].row;  // E_1 - E_0, in rows
        const double mean = lines[0].row - shares[1] * gap;
        const double spread = std::sqrt(shares[0] * shares[1]) * gap;
        EXPECT_NEAR((top + bottom) / 2.0, mean, 2.0);
        EXPECT_NEAR(bottom - top, 2.0 * spread, 4.0);
    }
}

// A still state of one phase: psi = a e^{i theta} g(x), g a Gaussian of peak 1 at x = 0.4 of
// the box. Its Re and Im are a cos(theta) g and a sin(theta) g, its phase theta everywhere.
class OnePhaseStateTest : public ::testing::TestWithParam<double>
{
protected:
    static constexpr double kAmplitude = 1.5;   // |psi|^2 at the peak: 2.25
    static constexpr double kDensityTop = 4.0;  // so the |psi| scale's top is 2
    static constexpr double kPeak = 0.4;

    void SetUp() override
    {
        simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 1000, 0.5, BoundaryFixed));
        std::vector<Amplitude> psi(static_cast<std::size_t>(simulation.Points()));
        for (int i = 0; i < simulation.Points(); ++i) {
            const double g = std::exp(-std::pow((i * simulation.Dx() - kPeak) / 0.05, 2));
            psi[static_cast<std::size_t>(i)] = {kAmplitude * std::cos(GetParam()) * g,
                                                kAmplitude * std::sin(GetParam()) * g};
        }
        simulation.ReplaceWaveFunction(psi.data());
    }

    static TeachingExtras RealAndImaginary()
    {
        TeachingExtras extras;
        extras.realAndImaginary = true;
        return extras;
    }
    static TeachingExtras PhaseColours()
    {
        TeachingExtras extras;
        extras.phaseColours = true;
        return extras;
    }

    QImage Draw(const TeachingExtras& extras) const
    {
        QImage picture(1280, 720, QImage::Format_RGB32);
        DrawTeachingScene(picture, simulation, kDensityTop, extras);
        return picture;
    }

    CSimulation simulation;
    const QRectF area = TeachingPlotArea(1280, 720);
    const int peakColumn = static_cast<int>(area.left() + kPeak * area.width());
};

// Whether a pixel is the colour, or the colour antialiased over white to at least a third.
bool IsOfColour(QRgb pixel, QRgb colour)
{
    const int channels[][2] = {{qRed(pixel), qRed(colour)},
                               {qGreen(pixel), qGreen(colour)},
                               {qBlue(pixel), qBlue(colour)}};
    int reach = 0;  // the channel that moves most from white
    for (int c = 1; c < 3; ++c) {
        if (255 - channels[c][1] > 255 - channels[reach][1])
            reach = c;
    }
    const double share = (255.0 - channels[reach][0]) / (255.0 - channels[reach][1]);
    if (share < 0.33 || share > 1.05)
        return false;
    for (const auto& [seen, pure] : channels) {
        if (std::fabs(seen - (share * pure + (1.0 - share) * 255.0)) > 25.0)
            return false;
    }
    return true;
}

// The rows inside the plot area where the colour shows, in the seven columns about a column
// (a curve on the dotted zero line blends with its dots in some of them).
std::vector<int> RowsOfColour(const QImage& picture, int column, const QRectF& area, QRgb colour)
{
    std::vector<int> rows;
    for (int x = column - 3; x <= column + 3; ++x) {
        for (int y = static_cast<int>(area.top()); y <= static_cast<int>(area.bottom()); ++y) {
            if (IsOfColour(picture.pixel(x, y), colour))
                rows.push_back(y);
        }
    }
    return rows;
}

// Re psi and Im psi lie about the plot's middle, on the |psi| scale: at the peak, a cos(theta)
// and a sin(theta) of the scale's top 2 above the middle, and nowhere else about that column.
TEST_P(OnePhaseStateTest, RealAndImaginaryPartsLieOnTheAmplitudeScale)
{
    const QImage picture = Draw(RealAndImaginary());
    const double half = area.height() / 2.0;
    const double amplitudeTop = std::sqrt(kDensityTop);
    for (const auto& [colour, part] : {std::pair{kTeachingRealColor, std::cos(GetParam())},
                                       std::pair{kTeachingImaginaryColor, std::sin(GetParam())}}) {
        const double expected = area.center().y() - kAmplitude * part / amplitudeTop * half;
        const std::vector<int> rows = RowsOfColour(picture, peakColumn, area, colour);
        ASSERT_FALSE(rows.empty()) << "colour " << std::hex << colour;
        for (const int row : rows)
            EXPECT_NEAR(row, expected, 2.5) << "colour " << std::hex << colour;
    }
    EXPECT_TRUE(RowsOfColour(Draw({}), peakColumn, area, kTeachingRealColor).empty())
        << "off by default";
}

// The area under |psi|^2 takes the colour of arg psi: the hue wheel's turn theta / 2 pi, from
// the bottom up to the curve, and nothing where there is no density.
TEST_P(OnePhaseStateTest, PhaseColoursFillTheAreaUnderTheDensity)
{
    const QImage picture = Draw(PhaseColours());
    const QColor expected = PhaseColour(std::cos(GetParam()), std::sin(GetParam()));
    double turn = GetParam() / (2.0 * std::numbers::pi);
    turn -= std::floor(turn);
    EXPECT_NEAR(expected.hueF(), turn, 1.0 / 360.0);

    const double peakRow = area.bottom() - kAmplitude * kAmplitude / kDensityTop * area.height();
    for (const double height : {0.1, 0.5, 0.9}) {
        const int row = static_cast<int>(area.bottom() - height * (area.bottom() - peakRow));
        EXPECT_EQ(picture.pixel(peakColumn, row), expected.rgb()) << "at " << height;
    }
    EXPECT_EQ(picture.pixel(peakColumn, static_cast<int>(peakRow) - 6), kPlotBackgroundColor)
        << "nothing above the curve";
    const int emptyColumn = static_cast<int>(area.left() + 0.9 * area.width());
    EXPECT_EQ(picture.pixel(emptyColumn, static_cast<int>(area.bottom()) - 4), kPlotBackgroundColor)
        << "nothing where the packet is not";
    EXPECT_NE(Draw({}).pixel(peakColumn, static_cast<int>(area.center().y() + 100)), expected.rgb())
        << "off by default";
}

INSTANTIATE_TEST_SUITE_P(Phases, OnePhaseStateTest,
                         ::testing::Values(0.0, std::numbers::pi / 2.0, std::numbers::pi,
                                           -std::numbers::pi / 2.0, 2.0 * std::numbers::pi / 3.0,
                                           -3.0));

// The caption names t and the step; for a scatterer the measured T and R, and the theory's T
// when it is given.
// From the first absorption on, <E> and the momentum panel are the whole packet's: <E> the
// set-up's, the panel the packets' in free flight, reflected and transmitted in the shares R
// and T; the same whether the picture followed the run frame by frame (the window) or chunk
// by chunk and saw only its end (tavon-batch's --png). Before the packet reaches the barrier
// the caption shows no T and R; a state is labelled with its own steps from t = 0.
TEST(TeachingSceneTest, AfterTheFirstAbsorptionThePanelsShowTheWholePacket)
{
    PhysicsOptions physics;
    physics.absorbingWidth = 0.1;
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 1000, 0.8, BoundaryFixed);
    experiment.physics = physics;
    experiment.scheme = "split-operator";
    const auto run = [&](bool everyFrame, CTeachingPicture& picture, double& setUpEnergy) {
        CSession session;
        session.SetUp(experiment);
        CSimulation& simulation = session.Simulation();
        picture.SetMomentumPanel(true);
        picture.Observe(simulation);
        setUpEnergy = ComputeObservables(simulation).energy;
        const QString first = TeachingCaption(ComputeObservables(simulation), std::nullopt);
        EXPECT_TRUE(first.startsWith("t = 0   krok 0")) << first.toStdString();
        StepLoopHooks hooks;
        if (everyFrame) {
            hooks.every = 20;
            hooks.observe = [&](const CSimulation& s) { picture.Observe(s); };
        } else {
            hooks.progress = [&](std::int64_t) { picture.Follow(simulation); };
        }
        hooks.finished = [&] { return PacketHasLeft(simulation); };
        RunSteps(simulation, 100000, hooks);
        picture.Observe(simulation);
        return ComputeObservables(simulation);
    };
    CTeachingPicture window;
    CTeachingPicture batch;
    double energy = 0.0;
    const Observables end = run(true, window, energy);
    run(false, batch, energy);
    const auto shares = [](const CTeachingPicture& picture) {
        double left = 0.0;
        double right = 0.0;
        for (const MomentumSample& sample : *picture.MomentumShown())
            (sample.k < 0.0 ? left : right) += sample.density;
        return left / (left + right);
    };
    for (const CTeachingPicture* picture : {&window, &batch}) {
        EXPECT_TRUE(picture->ShowsTheWholePacket());
        EXPECT_EQ(picture->MeanEnergyShown(), energy) << "the set-up's <E>, not what is left";
        ASSERT_NE(picture->MomentumShown(), nullptr);
        EXPECT_NEAR(shares(*picture), end.reflected, 0.01) << "reflected in the share R";
    }
    EXPECT_NEAR(shares(window), shares(batch), 1e-3) << "both front ends show the same";

    // The caption: no T and R before the packet reaches the barrier (everything would read as
    // reflected), then both.
    CSession session;
    session.SetUp(experiment);
    CTeachingPicture picture;
    picture.Observe(session.Simulation());
    EXPECT_FALSE(picture.ReachedTheScatterer());
    const Observables start = ComputeObservables(session.Simulation());
    EXPECT_FALSE(TeachingCaption(start, std::nullopt, false, {}, {}, false, false).contains("R = "));
    EXPECT_TRUE(TeachingCaption(start, std::nullopt, false, {}, {}, false, true).contains("R = 100.0 %"));
    session.Run(1500);
    picture.Observe(session.Simulation());
    EXPECT_TRUE(picture.ReachedTheScatterer());
    EXPECT_TRUE(window.ReachedTheScatterer());

    // The leapfrog's first state is psi(dt), from its starting step: labelled step 1 at t = dt.
    Experiment leapfrog = experiment;
    leapfrog.scheme = "leapfrog";
    session.SetUp(leapfrog);
    const Observables first = ComputeObservables(session.Simulation());
    EXPECT_EQ(first.time, session.Simulation().TimeStep());
    EXPECT_TRUE(TeachingCaption(first, std::nullopt).contains("krok 1 ") ||
                TeachingCaption(first, std::nullopt).endsWith("krok 1"))
        << TeachingCaption(first, std::nullopt).toStdString();
}

TEST(TeachingSceneTest, CaptionShowsTheTheoryBesideTheMeasurement)
{
    Observables o;
    o.time = 0.0018;
    o.step = 30000;
    EXPECT_EQ(TeachingCaption(o, 0.75), "t = 0.0018   krok 30000") << "no scatterer, no T";
    o.scattering = true;
    o.transmitted = 0.7391;
    o.reflected = 0.2609;
    EXPECT_EQ(TeachingCaption(o, std::nullopt),
              "t = 0.0018   krok 30000   T = 73.9 %   R = 26.1 %");
    // The theory named by its H: the grid's (the leapfrog, Crank-Nicolson) or the spectral
    // one (the split operator).
    EXPECT_EQ(TeachingCaption(o, 0.7386),
              "t = 0.0018   krok 30000   T = 73.9 %   R = 26.1 %   T (teoria siatki) = 73.9 %");
    EXPECT_EQ(TeachingCaption(o, 0.7386, false, {}, {}, false, true, true),
              "t = 0.0018   krok 30000   T = 73.9 %   R = 26.1 %   T (teoria widmowa) = 73.9 %");
}

// In physical units the caption's time is in femtoseconds (17.276 fs a time unit for a box of
// 1 nm, 100^2 times that for 100 nm) and the energy axis is named in eV.
TEST(TeachingSceneTest, PhysicalUnitsNameTheirUnits)
{
    Observables o;
    o.time = 0.0018;
    o.step = 30000;
    const UnitScale nanometre{UnitSystem::Physical, 1e-9};
    EXPECT_EQ(TeachingCaption(o, std::nullopt, false, {}, nanometre), "t = 0.0311 fs   krok 30000");
    EXPECT_EQ(TeachingCaption(o, std::nullopt, false, {}, UnitScale{UnitSystem::Physical, 1e-7}),
              "t = 311 fs   krok 30000");
    EXPECT_EQ(EnergyAxisTitle(nanometre), "V, <E> (eV)");
    EXPECT_EQ(EnergyAxisTitle(), "V, <E> (energia)");
    // The widest caption is still the widest in physical units.
    EXPECT_GE(WidestCaption(o, std::nullopt, {}, nanometre).size(),
              TeachingCaption(o, std::nullopt, false, {}, nanometre).size());
}

// The rows of the level lines in a column just right of the energy axis: teal runs, by centre;
// and how many pieces the first line is made of.
std::vector<double> LevelRows(const QImage& picture, const QRectF& area, int* pieces = nullptr)
{
    const auto isTeal = [](QRgb p) {
        // Green above red as in the teal, and not below blue, unlike the density's blue.
        return qGreen(p) > qRed(p) + 40 && qGreen(p) >= qBlue(p);
    };
    const int x = static_cast<int>(area.left() + 0.02 * area.width());
    std::vector<double> rows;
    int start = -1;
    for (int y = static_cast<int>(area.top()); y <= static_cast<int>(area.bottom()) + 1; ++y) {
        const bool teal = y <= area.bottom() && isTeal(picture.pixel(x, y));
        if (teal && start < 0)
            start = y;
        if (!teal && start >= 0) {
            rows.push_back((start + y - 1) / 2.0);
            start = -1;
        }
    }
    if (pieces != nullptr && !rows.empty()) {
        *pieces = 0;
        const int y = static_cast<int>(rows.front());
        bool inside = false;
        for (int column = static_cast<int>(area.left()) + 2;
             column < static_cast<int>(area.left() + 0.05 * area.width()); ++column) {
            const QRgb p = picture.pixel(column, y);
            const bool ink = isTeal(p) && qRed(p) < 100;
            *pieces += ink && !inside ? 1 : 0;
            inside = ink;
        }
    }
    return rows;
}

// Levels on the energy axis: a dense ladder never becomes a band (the lines drawn stand a few
// pixels apart and still span the ladder), a sparse one is drawn whole, and a level above the
// walls' potential is dashed.
TEST(TeachingSceneTest, LevelsStandApartAndSpanTheLadder)
{
    CSimulation simulation;
    simulation.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
    QImage picture(1280, 720, QImage::Format_RGB32);
    const QRectF area = TeachingPlotArea(picture.width(), picture.height());
    for (const double spacing : {0.002, 0.1}) {  // energy units; the axis spans about 1.4
        std::vector<LevelMark> ladder;
        for (int n = 0; spacing * (n + 0.5) < 1.0; ++n)
            ladder.push_back({n, spacing * (n + 0.5), true});
        TeachingExtras extras;
        extras.levels = &ladder;
        DrawTeachingScene(picture, simulation, 2.0, extras);
        const std::vector<double> rows = LevelRows(picture, area);
        ASSERT_GE(rows.size(), 5u) << spacing;
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_GE(rows[k] - rows[k - 1], 4.0) << spacing << ", a band at row " << rows[k];
        const double span = rows.back() - rows.front();
        EXPECT_GT(span, 0.6 * area.height()) << "the lines reach from the lowest level to E = 1";
        if (spacing == 0.1) {
            EXPECT_EQ(rows.size(), ladder.size()) << "every level of a sparse ladder";
        }
    }
    const std::vector<LevelMark> one = {{7, 0.5, true}};
    const std::vector<LevelMark> unbound = {{7, 0.5, false}};
    int solid = 0;
    int dashed = 0;
    for (const auto* levels : {&one, &unbound}) {
        TeachingExtras extras;
        extras.levels = levels;
        DrawTeachingScene(picture, simulation, 2.0, extras);
        ASSERT_EQ(LevelRows(picture, area, levels == &one ? &solid : &dashed).size(), 1u);
    }
    EXPECT_EQ(solid, 1);
    EXPECT_GE(dashed, 3) << "the unbound level's line is dashed";
}

// A curve rasterized straight into the image covers what QPainter's antialiased stroke of the
// same polyline covers: the same ink in total, in the same places.
struct RasterCase
{
    const char* name;
    std::vector<QPointF> points;
    double width;
};

double Ink(QRgb pixel)  // 0 white ... 1 the full blue of kTeachingDensityColor's red channel
{
    return (255.0 - qRed(pixel)) / (255.0 - qRed(kTeachingDensityColor));
}

TEST(CurveRasterTest, CoversWhatQPaintersStrokeCovers)
{
    std::vector<QPointF> sine, zigzag;
    for (int i = 0; i <= 400; ++i)
        sine.emplace_back(20.0 + i * 0.9, 150.0 + 80.0 * std::sin(i * 0.03));
    for (int i = 0; i <= 60; ++i)
        zigzag.emplace_back(20.0 + i * 5.3, i % 2 == 0 ? 60.0 : 240.0);
    const RasterCase cases[] = {
        {"flat", {QPointF(20.5, 100.25), QPointF(380.0, 100.25)}, 2.56},
        {"slope", {QPointF(20.0, 250.0), QPointF(380.0, 40.0)}, 2.56},
        {"step",
         {QPointF(20.0, 250.0), QPointF(200.0, 250.0), QPointF(200.0, 60.0), QPointF(380.0, 60.0)},
         3.0},
        {"sine", sine, 2.56},
        {"zigzag", zigzag, 1.28},
    };
    for (const RasterCase& c : cases) {
        QImage ours(400, 300, QImage::Format_RGB32);
        ours.fill(Qt::white);
        QImage theirs = ours;
        ASSERT_TRUE(
            RasterizeCurve(ours, c.points, kTeachingDensityColor, c.width, QRectF(0, 0, 400, 300)));
        QPainter painter(&theirs);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgb(kTeachingDensityColor), c.width, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(c.points.data(), static_cast<int>(c.points.size()));
        painter.end();
        double inkOurs = 0.0, inkTheirs = 0.0, apart = 0.0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                inkOurs += Ink(ours.pixel(x, y));
                inkTheirs += Ink(theirs.pixel(x, y));
                apart += std::fabs(Ink(ours.pixel(x, y)) - Ink(theirs.pixel(x, y)));
            }
        }
        // Measured: the same to 0.1 % flat, up to 6 % more on slopes (each quarter column
        // holds the curve's whole extent over its width), 9 % of the ink apart in a zigzag.
        EXPECT_NEAR(inkOurs, inkTheirs, 0.08 * inkTheirs) << c.name;
        EXPECT_LT(apart, 0.12 * inkTheirs) << c.name;
    }
}
}  // namespace

namespace {

// The text above the plot: at every size from 640 x 400 up, in both languages, with every part
// on and the caption at its longest, no box covers another and none leaves the picture (once
// the caption ran over the legend).
TEST(TeachingHeadingTest, NoTextCoversAnother)
{
    Observables o;
    o.scattering = true;
    const std::vector<LevelMark> levels = {{0, 0.5, true}};
    TeachingExtras extras;
    extras.realAndImaginary = true;
    extras.phaseColours = true;
    extras.levels = &levels;
    extras.theoryTransmission = 0.5;
    for (const UiLanguage& language : {UiLanguage::Polish, UiLanguage::English}) {
        ASSERT_TRUE(InstallTranslation(language));
        for (const QSize size : {QSize(640, 400), QSize(800, 600), QSize(1024, 768), QSize(1280, 720),
                                 QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
            for (const bool panel : {false, true}) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                                << (language == UiLanguage::English ? " en" : " pl")
                                                << (panel ? " with the panel" : ""));
                const QRectF area = TeachingPlotArea(size.width(), size.height(), panel);
                const TeachingHeading heading =
                    LayOutHeading(size, area, TextFont(size.height()),
                                  WidestCaption(o, extras.theoryTransmission), LegendEntries(extras));
                const std::vector<QRectF> boxes = heading.Boxes();
                for (std::size_t a = 0; a < boxes.size(); ++a) {
                    EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(boxes[a])) << a;
                    EXPECT_LT(boxes[a].bottom(), area.top()) << a << ": above the plot";
                    for (std::size_t b = 0; b < a; ++b)
                        EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " and " << b;
                }
            }
        }
    }
    InstallTranslation(UiLanguage::Polish);
}

// Every combination of the parts that take room (the momentum panel and its title, large type,
// the legend's entries, physical units, the whole packet's titles) fits every picture from
// 960 x 540 up, in both languages: no text leaves the picture or covers another, and the plot
// and the panel keep room for their curves.
TEST(TeachingHeadingTest, EveryCombinationOfPartsFitsFrom960x540Up)
{
    Observables o;
    o.scattering = true;
    const std::vector<LevelMark> levels = {{0, 0.5, true}};
    const MomentumPanel wholePanel{nullptr, -1.0, 1.0, 1.0, true};
    const MomentumPanel panel{nullptr, -1.0, 1.0, 1.0, false};
    UnitScale physical;
    physical.system = UnitSystem::Physical;
    for (const UiLanguage& language : {UiLanguage::Polish, UiLanguage::English}) {
        ASSERT_TRUE(InstallTranslation(language));
        for (const QSize size : {QSize(960, 540), QSize(1024, 768), QSize(1280, 720), QSize(1366, 768),
                                 QSize(1920, 1080), QSize(3840, 2160)}) {
            for (int combination = 0; combination < 64; ++combination) {
                TeachingExtras extras;
                extras.panel = (combination & 1) != 0 ? ((combination & 32) != 0 ? &wholePanel : &panel)
                                                      : nullptr;
                extras.largeType = (combination & 2) != 0;
                extras.realAndImaginary = extras.phaseColours = (combination & 4) != 0;
                extras.levels = (combination & 4) != 0 ? &levels : nullptr;
                extras.units = (combination & 8) != 0 ? physical : UnitScale{};
                extras.theoryTransmission = (combination & 16) != 0 ? std::optional<double>(0.5) : std::nullopt;
                extras.wholePacket = (combination & 32) != 0;
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " "
                                                << language.code.toStdString() << " combination " << combination);
                const QString widest = WidestCaption(o, extras.theoryTransmission,
                                                     QStringLiteral("Rozszczepienie operatora (FFT)"),
                                                     extras.units, extras.largeType);
                const std::vector<QRectF> boxes = TeachingTextBoxes(size, extras, widest);
                for (std::size_t a = 0; a < boxes.size(); ++a) {
                    EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(boxes[a]))
                        << a << " leaves the picture";
                    for (std::size_t b = 0; b < a; ++b)
                        EXPECT_FALSE(boxes[a].intersects(boxes[b]))
                            << a << " and " << b << ": " << boxes[a].x() << "," << boxes[a].y() << " "
                            << boxes[a].width() << "x" << boxes[a].height() << " and " << boxes[b].x()
                            << "," << boxes[b].y() << " " << boxes[b].width() << "x" << boxes[b].height();
                }
                const QRectF area = TeachingPlotArea(size.width(), size.height(), extras.panel != nullptr,
                                                     extras.largeType);
                EXPECT_GE(area.height(), 0.25 * size.height()) << "the plot is no strip";
                if (extras.panel != nullptr) {
                    EXPECT_GE(MomentumPanelArea(size.width(), size.height(), extras.largeType).height(),
                              0.15 * size.height());
                }
            }
        }
    }
    InstallTranslation(UiLanguage::Polish);
}

}  // namespace

namespace {

// Level numbers never cover each other, the <E> line or the potential, and no line is drawn
// on the |psi|^2 baseline: the oscillator's whole ladder (once "9" over "0" and level 0 hidden
// under the baseline), with <E> through the ladder, and a square well whose floor is a line of
// the potential among the levels.
TEST(LevelMarksTest, NumbersStayClearAndEveryLineShows)
{
    struct Case
    {
        const char* name;
        std::vector<double> potential;  // energy units
        double meanEnergy;
    };
    std::vector<double> oscillator(2000);
    for (int i = 0; i < 2000; ++i)
        oscillator[static_cast<std::size_t>(i)] = 5.0 * std::pow((i - 1000) / 2000.0, 2);
    std::vector<double> well(2000, 1.0);
    std::fill(well.begin() + 600, well.begin() + 1400, 0.0);
    const Case cases[] = {{"oscillator", oscillator, 0.1}, {"oscillator, <E> high", oscillator, 1.07},
                          {"square well", well, 0.02}};
    for (const Case& c : cases) {
        CSimulation simulation;
        simulation.SetUp(SetUpRequest::ForFile(c.potential.data(), 2000, 1e-9, 0.5, BoundaryFixed));
        const BoundStates found = ComputeBoundStates(simulation, 60, false);
        std::vector<LevelMark> levels;
        for (int n = 0; n < found.Count(); ++n)
            levels.push_back({n, found.energies[static_cast<std::size_t>(n)], true});
        for (const QSize size : {QSize(640, 400), QSize(1280, 720), QSize(1920, 1080)}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << size.width() << "x" << size.height());
            QImage picture(size, QImage::Format_RGB32);
            QPainter painter(&picture);
            painter.setFont(TextFont(size.height()));
            const QRectF area = TeachingPlotArea(size.width(), size.height());
            const double line = LineWidth(size.width());
            const Axis energy = AxisForLevels(EnergyAxis(simulation, c.meanEnergy, area), levels,
                                              QFontMetricsF(painter.font()).height());
            LevelObstacles obstacles;
            obstacles.rows = {energy.Y(c.meanEnergy)};
            const double* v = simulation.Potential();
            const auto rowOf = [&](double x) {
                const int i = std::clamp(static_cast<int>((x - area.left()) / area.width() * 2000), 0, 1999);
                return energy.Y(v[i] / kEnergyUnit);
            };
            obstacles.curveRows = [&](double left, double right) {
                double top = HUGE_VAL, bottom = -HUGE_VAL;
                for (double x = left - 1.0; x <= right + 1.0; x += 0.25) {
                    top = std::min(top, rowOf(x));
                    bottom = std::max(bottom, rowOf(x));
                }
                return std::pair{top - line, bottom + line};
            };
            const DrawnLevels drawn =
                DrawLevels(painter, area, energy, levels, c.meanEnergy, line, obstacles);
            ASSERT_FALSE(drawn.rows.empty());
            EXPECT_FALSE(drawn.numbers.empty());
            EXPECT_LT(*std::max_element(drawn.rows.begin(), drawn.rows.end()), area.bottom() - line)
                << "every line above the |psi|^2 baseline";
            EXPECT_LT(energy.Y(levels.front().energy), area.bottom() - line) << "level 0 shows";
            for (std::size_t a = 0; a < drawn.numbers.size(); ++a) {
                const QRectF& box = drawn.numbers[a];
                EXPECT_TRUE(area.contains(box));
                EXPECT_FALSE(obstacles.rows.front() >= box.top() && obstacles.rows.front() <= box.bottom())
                    << "number " << a << " on the <E> line";
                const auto [top, bottom] = obstacles.curveRows(box.left(), box.right());
                EXPECT_FALSE(top <= box.bottom() && bottom >= box.top()) << "number " << a << " on V";
                for (std::size_t b = 0; b < a; ++b)
                    EXPECT_FALSE(box.intersects(drawn.numbers[b])) << a << " and " << b;
            }
        }
    }
}

}  // namespace
