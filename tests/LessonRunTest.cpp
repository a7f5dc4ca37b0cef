// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped lesson run by tavon-batch --lesson, against the physics it teaches: the
// theory's transmission, the oscillator's period and amplitude, a stationary state standing
// still, the well's ladder, the superposition's period, a free packet's spreading.
#include "BatchProcess.h"
#include "TempDirectory.h"

#include "lesson/Lesson.h"
#include "plot/TeachingScene.h"
#include "sim/Units.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One CSV table: its columns by name, each a column of numbers.
using Table = std::map<std::string, std::vector<double>>;

// tavon-batch's standard output for a lesson and further options.
std::string RunLesson(const std::string& lesson, std::vector<std::string> options)
{
    options.insert(options.begin(),
                   {"--lesson", (std::filesystem::path(TAVON_LESSONS_DIR) / lesson).string()});
    return RunBatch(options);
}

Table ReadTable(const std::string& csv)
{
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');)
        names.push_back(name);
    Table table;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        for (const std::string& name : names) {
            std::getline(cells, cell, ',');
            char* end = nullptr;
            const double value = std::strtod(cell.c_str(), &end);
            table[name].push_back(cell.empty() || *end != '\0' ? NAN : value);  // a word: NaN
        }
    }
    return table;
}

// The series of a lesson's run, every `every` steps and at its end.
Table Series(const std::string& lesson, const std::string& every,
             std::vector<std::string> more = {})
{
    more.insert(more.end(), {"--series", "-", "--every", every});
    return ReadTable(RunLesson(lesson, more));
}

// The times at which x_mean crosses its centre upwards, between two rows.
std::vector<double> UpwardCrossings(const Table& series, double centre)
{
    const std::vector<double>& t = series.at("t");
    const std::vector<double>& x = series.at("x_mean");
    std::vector<double> crossings;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < centre && x[i] >= centre)
            crossings.push_back(t[i - 1] +
                                (t[i] - t[i - 1]) * (centre - x[i - 1]) / (x[i] - x[i - 1]));
    }
    return crossings;
}

double Period(const Table& series, double centre)
{
    const std::vector<double> crossings = UpwardCrossings(series, centre);
    EXPECT_GE(crossings.size(), 3u);
    return (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
}

double Last(const Table& table, const std::string& column)
{
    return table.at(column).back();
}

}  // namespace

// Tunnelling: a little passes a barrier above the packet's energy, exactly as much as the
// grid's theory says, and what does not pass is reflected.
TEST(LessonRunTest, TunnellingPassesTheGridsShareOfABarrierAboveTheEnergy)
{
    const Table series = Series("01-tunnelling.tavon-lesson", "1000000000", {"--theory"});
    EXPECT_NEAR(Last(series, "T"), Last(series, "T_grid"), 1e-6);
    EXPECT_GT(Last(series, "T"), 0.005);
    EXPECT_LT(Last(series, "T"), 0.05);
    EXPECT_NEAR(Last(series, "T") + Last(series, "R"), 1.0, 1e-9);
}

// Over a barrier below the energy about a quarter is reflected, as the textbook's
// rectangular barrier says (the split operator's kinetic energy is the continuum's).
TEST(LessonRunTest, OverABarrierAQuarterIsReflectedAsInTheTextbook)
{
    const Table series = Series("02-over-a-barrier.tavon-lesson", "1000000000", {"--theory"});
    EXPECT_NEAR(Last(series, "T") / Last(series, "T_continuum"), 1.0, 0.015);
    EXPECT_GT(Last(series, "R"), 0.2);
}

// At the double barrier's resonance most of the packet passes, as the theory says; one of
// its barriers alone (the barrier preset of the same height, width and place, the lesson's
// packet) passes less than half as much.
TEST(LessonRunTest, TwoBarriersAtResonancePassMoreThanOne)
{
    const Table series = Series("03-resonance.tavon-lesson", "1000000000", {"--theory"});
    EXPECT_NEAR(Last(series, "T"), Last(series, "T_grid"), 1e-4);
    EXPECT_GT(Last(series, "T"), 0.8);
    const Table single = Series("03-resonance.tavon-lesson", "1",
                                {"--potential", "barrier", "--points", "4000", "--strength", "2",
                                 "--barrier-width", "0.002", "--barrier-position", "0.6", "--start",
                                 "0.3", "--steps", "0", "--theory"});
    EXPECT_LT(Last(single, "T_grid"), 0.5 * Last(series, "T"));
}

// A step below the energy: the grid's theory of a step (flux on both sides) holds.
TEST(LessonRunTest, AStepPassesWhatTheTheoryOfAStepSays)
{
    const Table series = Series("04-step.tavon-lesson", "1000000000", {"--theory"});
    EXPECT_NEAR(Last(series, "T"), Last(series, "T_grid"), 1e-5);
    EXPECT_GT(Last(series, "R"), 0.1);
}

// The coherent packet swings with the classical period 2 pi / omega and amplitude
// 2 k / omega (omega^2 = 2 K in scheme units, V = omega^2 x^2 / 4).
TEST(LessonRunTest, TheCoherentPacketSwingsWithTheClassicalPeriodAndAmplitude)
{
    const Table series = Series("05-coherent-packet.tavon-lesson", "20", {"--time", "0.0075"});
    const double omega = std::sqrt(2.0 * 10.0 * kEnergyUnit);
    const double k = std::sqrt(0.25 * kEnergyUnit);
    EXPECT_NEAR(Period(series, 0.5) * omega / (2.0 * std::numbers::pi), 1.0, 1e-4);
    const std::vector<double>& x = series.at("x_mean");
    const auto [lowest, highest] = std::minmax_element(x.begin(), x.end());
    EXPECT_NEAR((*highest - *lowest) / 2.0 / (2.0 * k / omega), 1.0, 1e-3);
}

// The well's stationary state stands still at its level's energy; the levels above the floor
// grow as (n + 1)^2, nearly as in an infinite well.
TEST(LessonRunTest, TheSquareWellsStateStandsStillOnItsLadder)
{
    const Table levels = ReadTable(RunLesson("06-square-well.tavon-lesson", {"--levels", "4"}));
    const std::vector<double>& energy = levels.at("energy");
    const double floor = -0.05;
    for (int n = 1; n < 4; ++n)
        EXPECT_NEAR((energy[n] - floor) / (energy[0] - floor) / ((n + 1.0) * (n + 1.0)), 1.0, 0.03)
            << n;
    const Table series = Series("06-square-well.tavon-lesson", "20000");
    for (std::size_t i = 0; i < series.at("energy").size(); ++i) {
        EXPECT_NEAR(series.at("energy")[i] / energy[3], 1.0, 1e-12) << i;
        EXPECT_NEAR(series.at("p_left")[i], series.at("p_left")[0], 1e-12) << i;
    }
}

// The superposition of the two lowest states sloshes with the period 2 pi / (E1 - E0).
TEST(LessonRunTest, TheSuperpositionSloshesWithTheLevelsPeriod)
{
    const Table levels = ReadTable(RunLesson("07-superposition.tavon-lesson", {"--levels", "2"}));
    const double gap = (levels.at("energy")[1] - levels.at("energy")[0]) * kEnergyUnit;
    const Table series = Series("07-superposition.tavon-lesson", "50", {"--time", "0.0075"});
    EXPECT_NEAR(Period(series, 0.5) * gap / (2.0 * std::numbers::pi), 1.0, 1e-4);
}

// A free packet spreads as sigma0 sqrt(1 + (t / sigma0^2)^2) (hbar = 1, m = 1/2).
TEST(LessonRunTest, AFreePacketSpreadsAsTheFormulaSays)
{
    const Table state = ReadTable(RunLesson("08-free-packet.tavon-lesson", {"--csv", "-"}));
    const Table series = Series("08-free-packet.tavon-lesson", "1000000000");
    const std::vector<double>& x = state.at("x");
    const std::vector<double>& density = state.at("density");
    double total = 0.0;
    double mean = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        total += density[i];
        mean += x[i] * density[i];
    }
    mean /= total;
    double variance = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        variance += (x[i] - mean) * (x[i] - mean) * density[i];
    const double sigma0 = 0.01;
    const double t = Last(series, "t");
    EXPECT_NEAR(std::sqrt(variance / total) / (sigma0 * std::hypot(1.0, t / (sigma0 * sigma0))),
                1.0, 2e-3);
}

// --measure at the end of a lesson's run: the same seed gives the same outcome, the outcome
// is one the state allows, and --csv shows the state the measurement leaves.
TEST(MeasureCommandTest, TheSameSeedGivesTheSameOutcomeAndTheStateItLeaves)
{
    const auto measure = [](const std::string& quantity, int seed, const std::string& csv) {
        return ReadTable(RunLesson("07-superposition.tavon-lesson",
                                   {"--time", "0.0002", "--measure", quantity, "--seed",
                                    std::to_string(seed), "--csv", csv}));
    };
    const std::string csv = (std::filesystem::temp_directory_path() / "tavon-measured.csv").string();
    const Table first = measure("energy", 5, csv);
    EXPECT_EQ(measure("energy", 5, csv).at("index"), first.at("index"));
    const double level = first.at("index").at(0);
    EXPECT_TRUE(level == 0.0 || level == 1.0) << "the superposition holds the states 0 and 1";
    std::set<double> outcomes;
    for (int seed = 1; seed <= 5; ++seed)
        outcomes.insert(measure("position", seed, csv).at("value").at(0));
    EXPECT_GT(outcomes.size(), 3u) << "other seeds, other outcomes";

    const Table position = measure("position", 3, csv);
    const Table state = [&] {
        std::ifstream file(csv);
        return ReadTable(std::string(std::istreambuf_iterator<char>(file), {}));
    }();
    const std::vector<double>& density = state.at("density");
    const auto peak = std::max_element(density.begin(), density.end()) - density.begin();
    EXPECT_EQ(static_cast<double>(peak), position.at("index").at(0)) << "a packet at the point";
    std::filesystem::remove(csv);
}

// Every lesson draws its pictures in its own view (the teaching view, whose text needs fonts)
// without --view on the command line: each output is whole, in its format, and nothing is
// left beside it.
TEST(LessonPicturesTest, EveryLessonDrawsEveryKindOfPicture)
{
    struct Output
    {
        const char* option;
        const char* name;
        bool animated;
        std::size_t magicAt;
        std::string magic;
    };
    const Output outputs[] = {{"--png", "picture.png", false, 0, "\x89PNG"},
                              {"--gif", "animation.gif", true, 0, "GIF89a"},
                              {"--video", "film.mp4", true, 4, "ftyp"}};
    for (const auto& entry : std::filesystem::directory_iterator(TAVON_LESSONS_DIR)) {
        for (const Output& output : outputs) {
            const TempDirectory scratch;
            const std::filesystem::path path = scratch.Path() / output.name;
            std::vector<std::string> options = {"--steps", "10", "--size", "320x240", output.option,
                                                path.string()};
            if (output.animated)
                options.insert(options.end(), {"--every", "5"});
            RunLesson(entry.path().filename().string(), options);
            std::ifstream file(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), {});
            EXPECT_EQ(bytes.substr(output.magicAt, output.magic.size()), output.magic)
                << entry.path() << ' ' << output.option;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1)
                << entry.path() << ' ' << output.option << ": only the output itself";
        }
    }
}

// In the tunnelling lessons the class sees what passes: at 1280 x 720, once the packets have
// parted and before the right layer takes the transmitted one, its curve stands at least 20
// pixels tall right of the barrier (lesson 1's 1.5 % on the logarithmic axis it opens with).
TEST(LessonPicturesTest, TheTransmittedPacketStandsTallInTheTunnellingLessons)
{
    const struct
    {
        const char* lesson;
        const char* time;
        double from;  // where the transmitted packet is, box units
        double to;
    } cases[] = {
        {"01-tunnelling.tavon-lesson", "0.00062", 0.6, 0.88},
        {"03-resonance.tavon-lesson", "0.00048", 0.66, 0.93},
    };
    for (const auto& c : cases) {
        const TempDirectory scratch;
        const std::string path = (scratch.Path() / "picture.png").string();
        RunLesson(c.lesson, {"--time", c.time, "--size", "1280x720", "--png", path});
        const QImage picture(QString::fromStdString(path));
        ASSERT_FALSE(picture.isNull()) << c.lesson;
        const QRectF area = TeachingPlotArea(picture.width(), picture.height());
        const auto isDensityBlue = [](QRgb pixel) {
            return qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 30;
        };
        int highest = static_cast<int>(area.bottom());
        for (int x = static_cast<int>(area.left() + c.from * area.width());
             x < static_cast<int>(area.left() + c.to * area.width()); ++x) {
            for (int y = static_cast<int>(area.top()); y < highest; ++y) {
                if (isDensityBlue(picture.pixel(x, y))) {
                    highest = y;
                    break;
                }
            }
        }
        EXPECT_GE(area.bottom() - highest, 20.0) << c.lesson;
    }
}

// Every lesson takes long enough for a class to follow it and ends within a lesson's minutes
// at its own speed.
TEST(LessonPicturesTest, EveryLessonRunsAtAPaceAClassCanFollow)
{
    for (const auto& entry : std::filesystem::directory_iterator(TAVON_LESSONS_DIR)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path());
        double speed = 0.0;
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("speed ", 0) == 0)
                speed = std::stod(line.substr(6));
        }
        ASSERT_GT(speed, 0.0) << name;
        const double perSecond = speed * kNormalSpeed;
        const Table series = Series(name, "1000000000");
        const double seconds = Last(series, "t") / perSecond;
        EXPECT_GE(seconds, 15.0) << name;
        EXPECT_LE(seconds, 120.0) << name;
    }
}
