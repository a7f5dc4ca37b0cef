// tavon-batch run as a user runs it: exit statuses, messages and outputs.

#include "TempDirectory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Outcome
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class BatchCommandTest : public ::testing::Test
{
protected:
    // Runs tavon-batch with the arguments; locale, if given, replaces LC_ALL.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& locale = "C")
    {
        std::vector<std::string> words = {TAVON_BATCH_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string(*variable).rfind("LC_ALL=", 0) != 0)
                variables.emplace_back(*variable);
        }
        variables.push_back("LC_ALL=" + locale);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        const auto outPath = directory.Path() / "stdout";
        const auto errPath = directory.Path() / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        Outcome outcome;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            return outcome;
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadWhole(outPath);
        outcome.err = ReadWhole(errPath);
        return outcome;
    }

    TempDirectory directory;
};

struct BadOptionCase
{
    std::vector<std::string> arguments;
    std::vector<std::string> mentions;  // the message names the option and what it takes
};

TEST_F(BatchCommandTest, BadOptionsExitWithStatus2AndWriteNothing)
{
    const std::string csv = (directory.Path() / "state.csv").string();
    const std::string pot = directory.Write("flat.pot", CountingNumerals(300));
    const std::vector<BadOptionCase> cases = {
        {{}, {"--potential", "oscillator|barrier|file"}},
        {{"--potential", "square"}, {"--potential", "square"}},
        {{"--potential", "oscillator", "--points", "299"}, {"--points", "300", "5000"}},
        {{"--potential", "barrier", "--points", "5001"}, {"--points", "300", "5000"}},
        {{"--potential", "barrier", "--points", "4.5e2"}, {"--points", "whole number"}},
        {{"--potential", "oscillator", "--strength", "-0.1"}, {"--strength", "0", "50"}},
        {{"--potential", "oscillator", "--strength", "50.01"}, {"--strength", "0", "50"}},
        {{"--potential", "barrier", "--strength", "-10.5"}, {"--strength", "-10", "10"}},
        {{"--potential", "barrier", "--strength", "nan"}, {"--strength", "-10", "10"}},
        {{"--potential", "barrier", "--strength", "abc"}, {"--strength", "abc"}},
        {{"--potential", "oscillator", "--boundary", "open"}, {"--boundary", "fixed", "periodic"}},
        {{"--potential", "file"}, {"--file"}},
        {{"--potential", "file", "--file", pot, "--time-step", "1.5"}, {"--time-step", "0", "1"}},
        {{"--potential", "file", "--file", pot, "--time-step", "-1e-9"}, {"--time-step", "0", "1"}},
        {{"--potential", "file", "--file", pot, "--start", "0.05"}, {"--start", "0.1", "0.9"}},
        {{"--potential", "file", "--file", pot, "--start", "0.95"}, {"--start", "0.1", "0.9"}},
        {{"--potential", "file", "--file", pot, "--points", "400"}, {"--points", "oscillator"}},
        {{"--potential", "oscillator", "--time-step", "1e-7"}, {"--time-step", "file"}},
        {{"--potential", "oscillator", "--steps", "-1"}, {"--steps", "9223372036854775807"}},
        {{"--potential", "oscillator", "--steps", "99999999999999999999"}, {"--steps"}},
        {{"--potential", "oscillator", "--frobnicate"}, {"frobnicate"}},
    };
    for (const BadOptionCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--csv", csv, "--report"});
        const Outcome outcome = Run(arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_FALSE(std::filesystem::exists(csv)) << shown;
        for (const std::string& word : c.mentions)
            EXPECT_NE(outcome.err.find(word), std::string::npos)
                << shown << " should mention " << word << ", said: " << outcome.err;
    }
}

TEST_F(BatchCommandTest, FileProblemsUseTheWindowsMessagesAndExitWithStatus1)
{
    struct Case
    {
        std::string path;
        std::string message;
    };
    const std::string csv = (directory.Path() / "state.csv").string();
    const std::vector<Case> cases = {
        {(directory.Path() / "missing.pot").string(), "Blad przy otwarciu pliku"},
        {directory.Path().string(), "Blad przy otwarciu pliku"},
        {directory.Write("short.pot", CountingNumerals(299)), "Należy wprowadzic przynajmniej 300 liczb"},
        {directory.Write("comma.pot", "0,5 0,5 0,5\n"), "Należy wprowadzic przynajmniej 300 liczb"},
    };
    for (const Case& c : cases) {
        const Outcome outcome =
            Run({"--potential", "file", "--file", c.path, "--csv", csv, "--report"});
        EXPECT_EQ(outcome.status, 1) << c.path;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(std::filesystem::exists(csv));
    }
    const Outcome missing = Run({"--potential", "file", "--file", cases[0].path});
    EXPECT_NE(missing.err.find(cases[0].path), std::string::npos) << "names the path";
}

TEST_F(BatchCommandTest, CsvHoldsOneRowPerGridPoint)
{
    const Outcome outcome = Run({"--potential", "oscillator", "--csv", "-"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream rows(outcome.out);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "i,x,re,im,density,potential");
    std::getline(rows, line);
    EXPECT_EQ(line, "0,0,0,0,0,1.25");  // fixed wall; K = 10 gives (10/2) * 0.5^2 at x = 0
    int count = 1;
    while (std::getline(rows, line))
        ++count;
    EXPECT_EQ(count, 400);
}

TEST_F(BatchCommandTest, ReportIsTheTextOfTheResultBox)
{
    const Outcome outcome = Run({"--potential", "barrier", "--report"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string first = "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:";
    const std::string second = "\nSuma kwadratu modułu funkcji falowej w drugiej połowie pudełka:";
    ASSERT_EQ(outcome.out.rfind(first, 0), 0u) << outcome.out;
    const auto secondAt = outcome.out.find(second);
    ASSERT_NE(secondAt, std::string::npos);
    // The packet starts at 0.25: the right half holds almost nothing, in exponent form.
    const std::string secondNumber = outcome.out.substr(secondAt + second.size());
    EXPECT_NE(secondNumber.find("e-"), std::string::npos) << secondNumber;
    EXPECT_EQ(outcome.out.back(), '\n');
}

TEST_F(BatchCommandTest, CapWarnsAndGoesOnWithTheFirstHundredThousandValues)
{
    const std::string pot = directory.Write("huge.pot", CountingNumerals(100001));
    const std::string csv = (directory.Path() / "state.csv").string();
    const Outcome outcome =
        Run({"--potential", "file", "--file", pot, "--time-step", "0", "--csv", csv});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("Maksymalnie mozna wprowadzic 100000 liczb"), std::string::npos);
    const std::string text = ReadWhole(csv);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100001);  // header and 100000 rows
}

TEST_F(BatchCommandTest, DivergedRunWarnsWithTheStabilityBoundAndStillWrites)
{
    const std::string pot = directory.Write("values.pot", CountingNumerals(300));
    const std::string csv = (directory.Path() / "state.csv").string();
    const Outcome outcome = Run({"--potential", "file", "--file", pot, "--time-step", "1",
                                 "--steps", "2000", "--csv", csv, "--report"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("diverged"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("dt * max(|V_min|, V_max + 4/dx^2) < 1"), std::string::npos);
    EXPECT_NE(outcome.out.find("nan"), std::string::npos) << outcome.out;
    EXPECT_TRUE(std::filesystem::exists(csv));
}

TEST_F(BatchCommandTest, OutputDoesNotDependOnTheLocale)
{
    const std::string pot = directory.Write("values.pot", CountingNumerals(300));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--potential", "barrier", "--strength", "0.5", "--steps", "50",
                                   "--csv", "-", "--report"},
          std::vector<std::string>{"--potential", "file", "--file", pot, "--time-step", "1e-9",
                                   "--start", "0.3", "--steps", "10", "--csv", "-", "--report"}}) {
        const Outcome c = Run(arguments, "C");
        const Outcome polish = Run(arguments, "pl_PL.UTF-8");
        ASSERT_EQ(c.status, 0) << c.err;
        EXPECT_EQ(polish.status, 0) << polish.err;
        EXPECT_EQ(polish.out, c.out);
        EXPECT_EQ(polish.err.find("locale"), std::string::npos) << polish.err;
    }
}

// Every vertex of both polylines lies where the plot's formulas put it, computed here from
// the CSV of the same run: x = trunc(i * width / (J - 1)), y = trunc(h/2 - |psi|^2 * h/4) for
// the density (black, on top) and trunc(h/2 - (h/4 * V) / 320356) for the potential.
TEST_F(BatchCommandTest, PictureHasEveryVertexWhereTheFormulasPutIt)
{
    const std::string png = (directory.Path() / "frame.png").string();
    const Outcome outcome = Run({"--potential", "barrier", "--strength", "1.5", "--points", "700",
                                 "--steps", "3000", "--csv", "-", "--png", png, "--size", "500x301"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), QSize(500, 301));

    std::istringstream rows(outcome.out);
    std::string line;
    std::getline(rows, line);
    struct Vertex
    {
        int x, density, potential;
    };
    std::vector<Vertex> vertices;
    const double step = 500.0 / 699.0;
    while (std::getline(rows, line)) {
        double field[6];
        std::istringstream cells(line);
        for (double& value : field) {
            std::string cell;
            std::getline(cells, cell, ',');
            value = std::stod(cell);
        }
        const int i = static_cast<int>(field[0]);
        const double density = field[2] * field[2] + field[3] * field[3];
        vertices.push_back({static_cast<int>(i * step),
                            static_cast<int>(150.5 - density * 75.25),
                            static_cast<int>(150.5 - (75.25 * (field[5] * 320356.0)) / 320356.0)});
    }
    ASSERT_EQ(vertices.size(), 700u);
    int checked = 0;
    // A segment starts at its vertex; the last vertex ends the polyline and is not drawn.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vertex& next = vertices[i + 1];
        const auto inside = [&](int y) { return v.x < 500 && y >= 0 && y < 301; };
        if (inside(v.density) && (next.x != v.x || next.density != v.density)) {
            ASSERT_EQ(picture.pixel(v.x, v.density) | 0xFF000000, qRgb(0, 0, 0)) << "point " << i;
            ++checked;
        }
        const bool moves = next.x != v.x || next.potential != v.potential;
        if (inside(v.potential) && moves && picture.pixel(v.x, v.potential) != qRgb(0, 0, 0)) {
            ASSERT_EQ(picture.pixel(v.x, v.potential) | 0xFF000000, qRgb(150, 150, 120))
                << "point " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

TEST_F(BatchCommandTest, HelpNamesEveryOptionWithItsDefault)
{
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* word : {"--potential", "--points", "--strength", "--boundary", "--file",
                             "--time-step", "--start", "--steps", "--csv", "--report", "400",
                             "500", "7.3e-07", "0.25", "0.8", "--version"})
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    EXPECT_EQ(Run({"--version"}).out, "tavon-batch 1.1\n");
}

}  // namespace
