// SPDX-License-Identifier: GPL-3.0-or-later
// tavon-batch run as a user runs it: exit statuses, messages and outputs.

#include "TempDirectory.h"

#include <QImage>
#include <QImageReader>
#include <QSvgRenderer>

#include "plot/Colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <numeric>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <set>
#include <thread>

#include <chrono>
#include <tuple>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built tavon-batch as a child process and judges it from outside: by its exit status or
// signal, its standard output and error, and the files left in a scratch directory. Start forks
// and sets up the child's descriptors, environment, limits and user; Run feeds its input, waits,
// and then reads the captured outputs back. Expected values are worked out here from formulas or
// taken from a second run that must agree. Start copies the inherited variables from environ,
// which a program has to declare itself.
extern char** environ;

namespace {

// How one run ended. The defaults are also what Run returns when it cannot make its pipe, and a
// status of -1 matches none of the statuses the tests expect.
struct Outcome
{
    int status = -1;  // the exit status; -1 when ended by a signal
    int signal = 0;   // the signal that ended the process
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text, so a missing output fails the comparison that
// follows and throws nothing. On a pipe the call returns once the last writer has closed it.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// How a run is started beyond its arguments.
struct RunEnvironment
{
    std::string locale = "C";     // replaces LC_ALL; empty: LC_ALL unset
    std::vector<std::string> variables;  // "NAME=value", each replacing NAME
    std::string input;             // written to standard input through a pipe
    std::string outputPath;        // standard output goes here instead of a scratch file
    long fileSizeLimit = -1;       // RLIMIT_FSIZE in bytes; writes beyond it fail (EFBIG)
    bool fileSizeSignal = false;   // keep SIGXFSZ's default: the program must cope itself
    bool appendOutput = false;     // standard output appends to outputPath, as ">>" does
    bool unprivileged = false;     // run as nobody when the tests run as root
    bool closedInput = false;      // start with descriptor 0 closed
};

// A command line to refuse. The tests append outputs of their own to the arguments, so that an
// accepted line would have something to write.
struct BadOptionCase
{
    std::vector<std::string> arguments;
    std::vector<std::string> mentions;  // the message names the option and what it takes
};

class BatchCommandTest : public ::testing::Test
{
protected:
    // Runs tavon-batch with the arguments; locale, if given, replaces LC_ALL.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& locale = "C")
    {
        RunEnvironment environment;
        environment.locale = locale;
        return Run(arguments, environment);
    }

    // Captures the two outputs in files of the scratch directory, which the next run overwrites.
    // When the case names its own output path nothing is read back from it, and out stays empty.
    Outcome Run(const std::vector<std::string>& arguments, const RunEnvironment& environment)
    {
        const auto outPath = environment.outputPath.empty()
                                 ? (directory.Path() / "stdout").string()
                                 : environment.outputPath;
        const auto errPath = directory.Path() / "stderr";
        int input[2];
        // Close-on-exec keeps the child from inheriting the pipe's writing end. With a copy of it
        // the child would never see the end of its own input. The reading end reaches it through
        // dup2, which makes a descriptor without that flag.
        if (::pipe2(input, O_CLOEXEC) != 0)
            return {};
        const pid_t pid = Start(arguments, environment, input[0], outPath, errPath.string(), -1);
        ::close(input[0]);
        // Written while the program reads, so that a large input cannot fill the pipe first.
        std::thread writer([&] {
            const char* data = environment.input.data();
            std::size_t left = environment.input.size();
            while (left > 0) {
                // A write to a pipe may take just a part of the data, so the rest is offered again
                // until nothing is left.
                const ssize_t written = ::write(input[1], data, left);
                if (written <= 0)
                    break;
                data += written;
                left -= static_cast<std::size_t>(written);
            }
            ::close(input[1]);
        });
        Outcome outcome;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The thread works on this function's locals by reference, so it must have ended before
        // they go.
        writer.join();
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        // A path given by the case may be a device or a file the test reads itself, so only the
        // scratch file is read.
        if (environment.outputPath.empty())
            outcome.out = ReadWhole(outPath);
        outcome.err = ReadWhole(errPath);
        return outcome;
    }

    // Starts tavon-batch with the given standard input and outputs; errFd, if not -1, is
    // used for standard error instead of errPath.
    pid_t Start(const std::vector<std::string>& arguments, const RunEnvironment& environment,
                int inFd, const std::string& outPath, const std::string& errPath, int errFd)
    {
        // argv and envp hold pointers into these strings, so each list is completed before the
        // first pointer is taken and is left alone afterwards. Both are built before the fork,
        // since the child must not allocate memory.
        std::vector<std::string> words = {TAVON_BATCH_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        // Names are kept with their equals sign, so that replacing LANG does not also drop
        // LANGUAGE: "LANG=" is no beginning of "LANGUAGE=en". LC_ALL is in the list from the
        // start, which is how an empty locale leaves it unset.
        std::vector<std::string> replaced = {"LC_ALL="};
        for (const std::string& variable : environment.variables)
            replaced.push_back(variable.substr(0, variable.find('=') + 1));
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string inherited = *variable;
            // A search at position 0 alone, that is, a test of how the variable begins.
            if (std::none_of(replaced.begin(), replaced.end(), [&](const std::string& name) {
                    return inherited.rfind(name, 0) == 0;
                }))
                variables.push_back(inherited);
        }
        // The inherited LC_ALL has been dropped above, so the child gets one value of it or none.
        if (!environment.locale.empty())
            variables.push_back("LC_ALL=" + environment.locale);
        variables.insert(variables.end(), environment.variables.begin(),
                         environment.variables.end());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        // The parent leaves with the child's process number and has to wait for it; Run does so
        // itself, while the tests that send signals call Start directly and wait on their own.
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        // The child: only async-signal-safe calls from here on.
        ::dup2(inFd, 0);
        // Opened in the child, so the parent's own descriptors are untouched. With O_APPEND what
        // the file held stays and writes go to its end, as after a shell's ">>"; otherwise it
        // starts empty.
        const int out = ::open(outPath.c_str(),
                               O_WRONLY | O_CREAT | (environment.appendOutput ? O_APPEND : O_TRUNC),
                               0600);
        ::dup2(out, 1);
        // A test that wants standard error on a terminal hands over the descriptor; errPath is not
        // used then.
        const int err = errFd >= 0 ? errFd : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        // Both the limit and an ignored signal survive execve, so what is set here still holds for
        // the program. The soft and hard limits are equal, which keeps an ordinary user from
        // raising it again.
        if (environment.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(environment.fileSizeLimit),
                               static_cast<rlim_t>(environment.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write beyond the limit then fails with EFBIG (or, by default, raises SIGXFSZ).
            ::signal(SIGXFSZ, environment.fileSizeSignal ? SIG_DFL : SIG_IGN);
        }
        // The captured outputs were opened above, still as root, so the run can write them even
        // when the scratch directory would not let its new user in.
        if (environment.unprivileged && ::geteuid() == 0) {
            // Root may write any file: a permission is only tested as an ordinary user.
            const gid_t nogroup = 65534;
            // The order matters: after setuid the process is no longer root and could not change
            // its groups. A status of 126 then tells a failed change of user from the program's
            // own 0, 1 and 2.
            if (::setgroups(1, &nogroup) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
                ::_exit(126);
        }
        // Comes after the descriptors have been set up, since dup2 has just filled descriptor 0.
        if (environment.closedInput)
            ::close(0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }

    // A bad command line (the case's arguments and more): status 2, nothing on standard output
    // nor in the file, and a message that mentions each of the case's words.
    void ExpectRefused(const BadOptionCase& c, const std::vector<std::string>& arguments,
                       const std::string& unwritten)
    {
        const Outcome outcome = Run(arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_FALSE(std::filesystem::exists(unwritten)) << shown;
        for (const std::string& word : c.mentions)
            EXPECT_NE(outcome.err.find(word), std::string::npos)
                << shown << " should mention " << word << ", said: " << outcome.err;
        EXPECT_TRUE(std::none_of(outcome.err.begin(), outcome.err.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) < 0x20 && byte != '\n') || byte == 0x7f;
        })) << shown << ": a control character reached the terminal";
    }

    // The names in the scratch directory, apart from the captured outputs.
    std::set<std::string> Files() const
    {
        // A set, because a directory is read in no particular order and the tests compare the
        // whole of it.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout" && name != "stderr")
                names.insert(name);
        }
        return names;
    }

    // googletest makes a new fixture for each test, so the tests share no files, while the runs
    // within one test do.
    TempDirectory directory;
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
        {{"--potential", "barrier", "--view", "teaching"}, {"--view", "--png", "--gif"}},
        {{"--potential", "barrier", "--png", "x.png", "--momentum-panel"}, {"--momentum-panel", "--view teaching"}},
        {{"--potential", "barrier", "--png", "x.png", "--view", "original", "--momentum-panel"},
         {"--momentum-panel", "--view teaching"}},
        {{"--potential", "barrier", "--png", "x.png", "--real-imaginary"}, {"--real-imaginary", "--view teaching"}},
        {{"--potential", "barrier", "--gif", "x.gif", "--view", "original", "--phase-colours"},
         {"--phase-colours", "--view teaching"}},
        {{"--potential", "barrier", "--png", "x.png", "--view", "fancy"}, {"--view", "original", "teaching", "fancy"}},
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
        // Times no count of steps reaches: once an endless loop.
        {{"--potential", "file", "--file", pot, "--time-step", "0", "--time", "0.01"},
         {"--time", "0.01", "dt = 0", "out of reach"}},
        {{"--potential", "file", "--file", pot, "--time-step", "0", "--absorb", "0.1", "--time",
          "auto"},
         {"--time", "dt = 0"}},
        {{"--potential", "file", "--file", pot, "--time-step", "1e-20", "--time", "0.1"},
         {"--time", "1e-20", "2^62"}},
        {{"--potential", "barrier", "--units", "si"}, {"--units", "box", "physical", "si"}},
        {{"--potential", "barrier", "--box-length", "1e-9"}, {"--box-length", "--units physical"}},
        {{"--potential", "barrier", "--units", "physical", "--box-length", "0"}, {"--box-length", "1e-12", "1"}},
        {{"--potential", "barrier", "--units", "physical", "--box-length", "2"}, {"--box-length", "1e-12", "1"}},
        {{"--potential", "barrier", "--units", "physical", "--box-length", "nan"}, {"--box-length"}},
        // A value is quoted with its control characters escaped: the terminal obeys none.
        {{"--potential", "\x1b]0;owned\x07"}, {"--potential", "'\\x1B]0;owned\\x07'"}},
        {{"--potential", "barrier", "--save-lesson", "-"}, {"--save-lesson -", "--report"}},
    };
    for (const BadOptionCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--csv", csv, "--report"});
        ExpectRefused(c, arguments, csv);
    }
}

// Small holes an attack found: an empty --plot, pictures under another format's extension,
// counts with spaces or a plus sign; each a bad command line, nothing written.
TEST_F(BatchCommandTest, OutputNamesAndCountsAreStrict)
{
    const std::string csv = (directory.Path() / "state.csv").string();
    const std::vector<BadOptionCase> cases = {
        {{"--potential", "barrier", "--series", "-", "--plot", ""}, {"--plot", "PATH"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1:0.5", "--plot", "-"},
         {"--plot -", "standard output", "--csv"}},
        {{"--potential", "barrier", "--gif", "x.svg"}, {"--gif", ".gif", "x.svg"}},
        {{"--potential", "barrier", "--gif", "x.PNG"}, {"--gif", ".gif", "x.PNG"}},
        {{"--potential", "barrier", "--png", "x.jpg"}, {"--png", ".png", ".svg", ".pdf", "x.jpg"}},
        {{"--potential", "barrier", "--png", "x.gif"}, {"--png", "x.gif"}},
        {{"--potential", "barrier", "--video", "x.gif"}, {"--video", ".mp4", ".webm", "x.gif"}},
        {{"--potential", "barrier", "--video", "x"}, {"--video", ".mp4", ".webm", "'x'"}},
        {{"--potential", "barrier", "--video", "-"}, {"--video", ".mp4", ".webm", "'-'"}},
        {{"--potential", "barrier", "--fps", "10", "--png", "x.png"}, {"--fps", "--gif", "--video"}},
        {{"--potential", "barrier", "--video", "x.mp4", "--sweep", "strength=0:1:0.5"},
         {"--video", "--sweep"}},
        {{"--potential", "barrier", "--levels", " 3 "}, {"--levels", " 3 "}},
        {{"--potential", "barrier", "--levels", "+3"}, {"--levels", "+3"}},
        {{"--potential", "barrier", "--states", "+2", "-"}, {"--states", "+2"}},
        {{"--potential", "barrier", "--points", " 300"}, {"--points", " 300"}},
        {{"--potential", "barrier", "--steps", "+10"}, {"--steps", "+10"}},
        {{"--potential", "barrier", "--series", "-", "--every", "1 "}, {"--every", "1 "}},
    };
    for (const BadOptionCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (std::find(arguments.begin(), arguments.end(), "--sweep") == arguments.end())
            arguments.insert(arguments.end(), {"--csv", csv});  // a sweep's table: standard output
        ExpectRefused(c, arguments, csv);
    }
    // A path of no picture format is the option's own to name, as before.
    const std::string plain = (directory.Path() / "frames").string();
    EXPECT_EQ(Run({"--potential", "barrier", "--steps", "10", "--gif", plain}).status, 0);
    EXPECT_EQ(ReadWhole(plain).substr(0, 6), "GIF89a");
    // A plot on standard output is PNG bytes.
    const Outcome plot = Run({"--potential", "barrier", "--absorb", "0.1", "--steps", "300",
                              "--series", csv, "--plot", "-"});
    ASSERT_EQ(plot.status, 0) << plot.err;
    EXPECT_EQ(plot.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A theory whose transmission is not finite (a barrier of 1e300) is said and left empty,
// at once, instead of "-nan" (or an endless refinement of NaN panels).
TEST_F(BatchCommandTest, TheoryBeyondDoublePrecisionIsEmptyAndSaid)
{
    // A wall of 49 samples, 1901 to 1949, in a box of 4000. Its height is finite as a number, and
    // it is the computed transmission that is not.
    std::string values;
    for (int i = 0; i < 4000; ++i)
        values += (i > 1900 && i < 1950) ? "1e300\n" : "0\n";
    const std::string pot = directory.Write("huge.pot", values);
    const Outcome outcome = Run({"--potential", "file", "--file", pot, "--time-step", "1e-8",
                                 "--absorb", "0.1", "--steps", "0", "--series", "-", "--theory"});
    // Having no theory is not a failure of the run: the status stays 0 and the reason goes to
    // standard error.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find("nan"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("--theory: the transmission of this potential is not finite"),
              std::string::npos) << outcome.err;
    // The two theory columns end the row, so leaving both empty puts two commas before the line
    // end.
    EXPECT_NE(outcome.out.find(",,\n"), std::string::npos) << "empty columns: " << outcome.out;
}

// A reader that is gone before the levels or states are written: the program ends by SIGPIPE
// (141 in the shell) for either, as an interrupted run does, whatever the timing.
TEST_F(BatchCommandTest, AClosedPipeEndsByItsSignal)
{
    for (const std::string output : {"--levels 300", "--states 300 -"}) {
        // true reads nothing and ends at once, which leaves the program a pipe without a reader.
        // PIPESTATUS then gives the program's own status, where the pipeline's would be that of
        // true.
        const std::string command = std::string("\"") + TAVON_BATCH_PATH +
                                    "\" --potential barrier --points 2000 " + output +
                                    " 2>/dev/null | true; exit ${PIPESTATUS[0]}";
        // PIPESTATUS belongs to bash, so bash is called by name and not left to the shell behind
        // system. The single quotes keep that outer shell from expanding it.
        const int status = std::system(("bash -c '" + command + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // A shell reports a process ended by a signal as 128 plus the signal's number, which is
        // 141 for SIGPIPE.
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE) << output;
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

    // A lesson that cannot be opened or read is a file problem too; one that is read but
    // wrong is a bad command line, as the options it stands for would be.
    const struct
    {
        std::string path;
        int status;
        const char* message;
    } lessons[] = {
        {(directory.Path() / "missing.tavon-lesson").string(), 1, "cannot be opened"},
        {directory.Path().string(), 1, "cannot be read"},
        {directory.Write("bad.tavon-lesson", "tavon-lesson 1\nspeed fast\n"), 2, "line 2"},
    };
    for (const auto& lesson : lessons) {
        const Outcome outcome = Run({"--lesson", lesson.path, "--csv", csv});
        EXPECT_EQ(outcome.status, lesson.status) << lesson.path << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(lesson.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("Try 'tavon-batch --help'") == std::string::npos,
                  lesson.status == 1)
            << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(csv));
    }
}

// The first row is checked value by value and the others are counted, against the oscillator's
// default of 400 points.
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
    // The row of point 0 has been read above, so the count starts at 1.
    int count = 1;
    while (std::getline(rows, line))
        ++count;
    EXPECT_EQ(count, 400);
}

// The text must begin with the first label and hold the second one at the start of a later line.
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
    // The number is not compared, as it is a rounding-sized tail of the packet. Its negative
    // exponent is enough to show that it is tiny and not zero.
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
    // A file of exactly as many values as are read loses none: no warning.
    const Outcome exact = Run({"--potential", "file", "--file",
                               directory.Write("exact.pot", CountingNumerals(100000)), "--time-step",
                               "0", "--csv", csv});
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(exact.err.find("Maksymalnie"), std::string::npos) << exact.err;
}

// With 300 points 4/dx^2 alone is 360000, so a time step of 1 is far beyond what the bound allows
// and 2000 steps overflow. That is a warning and not a failure: the outputs are still written and
// the status is 0.
TEST_F(BatchCommandTest, DivergedRunWarnsWithTheStabilityBoundAndStillWrites)
{
    const std::string pot = directory.Write("values.pot", CountingNumerals(300));
    const std::string csv = (directory.Path() / "state.csv").string();
    const Outcome outcome = Run({"--potential", "file", "--file", pot, "--time-step", "1",
                                 "--steps", "2000", "--csv", csv, "--report"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("diverged"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("dt * max(|V_min|, V_max + 4/dx^2) < 1"), std::string::npos);
    // The report shows the overflowed sums as they are, so the reader can see that the numbers are
    // of no use.
    EXPECT_NE(outcome.out.find("nan"), std::string::npos) << outcome.out;
    EXPECT_TRUE(std::filesystem::exists(csv));
}

// A scheme without a stability bound diverges only from values beyond double precision: its
// message says so instead of quoting the leapfrog's rule, and a --time auto run says nothing
// of a share left in the box (it is not a number).
TEST_F(BatchCommandTest, EachSchemesDivergenceIsExplainedByItsOwnRule)
{
    std::string values;
    for (int i = 0; i < 400; ++i)
        values += i < 200 ? "0\n" : "1e305\n";
    const std::string pot = directory.Write("huge.pot", values);
    const struct
    {
        const char* method;
        const char* says;
    } cases[] = {{"leapfrog", "The leapfrog scheme is stable while dt * max"},
                 {"split-operator", "The split-operator scheme has no stability bound"},
                 {"crank-nicolson", "The crank-nicolson scheme has no stability bound"}};
    for (const auto& c : cases) {
        const Outcome outcome = Run({"--potential", "file", "--file", pot, "--method", c.method,
                                     "--absorb", "0.1", "--time", "auto", "--report"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("diverged"), std::string::npos) << c.method << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.method << ": " << outcome.err;
        EXPECT_EQ(outcome.err.find("nan"), std::string::npos) << c.method << ": " << outcome.err;
        if (std::string(c.method) != "leapfrog") {
            EXPECT_EQ(outcome.err.find("leapfrog"), std::string::npos) << c.method << ": " << outcome.err;
        }
    }
}

// Layers thin against the packet's wavelength reflect: tavon-batch names the share they send
// back; wide ones say nothing.
TEST_F(BatchCommandTest, ThinLayersSayWhatTheySendBack)
{
    for (const auto& [width, said] : {std::pair{"0.01", "send back 0.028 of the packet"},
                                      std::pair{"0.02", "send back 0.00073 of the packet"},
                                      std::pair{"0.1", ""}}) {
        const Outcome outcome = Run({"--potential", "barrier", "--points", "2000", "--absorb", width,
                                     "--steps", "10", "--report"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        if (std::string(said).empty())
            EXPECT_EQ(outcome.err.find("send back"), std::string::npos) << outcome.err;
        else
            EXPECT_NE(outcome.err.find(said), std::string::npos) << outcome.err;
    }
}

// Polish writes a decimal comma, so a number formatted or read by the locale's rules would change
// the output. The two cases cover numbers from options and numbers from a file.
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
        // Compared byte for byte, CSV and report together.
        EXPECT_EQ(polish.out, c.out);
        EXPECT_EQ(polish.err.find("locale"), std::string::npos) << polish.err;
    }
}

// Every vertex of both polylines lies where the plot's formulas put it, computed here from
// the CSV of the same run: x = trunc(i * width / (J - 1)), y = trunc(h/2 - |psi|^2 * h/4) for
// the density (black, on top) and trunc(h/2 - (h/4 * V) / 320356) for the potential.
TEST_F(BatchCommandTest, PictureHasEveryVertexWhereTheFormulasPutIt)
{
    // An odd height puts the middle at 150.5 and a width of 500 for 700 points gives several
    // points one column, so both the truncation and the crowding of points are tested.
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
    // The picture's width over J - 1 = 699 intervals: point 1 falls on 0.715 and so in column 0,
    // point 2 on 1.43 and so in column 1.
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
        // Worked out from the real and imaginary parts, so the density column of the table is not
        // relied on.
        const double density = field[2] * field[2] + field[3] * field[3];
        // The factor 320356 is multiplied in and divided out as the formula has it, since a
        // last-bit difference could move a truncated value by a pixel. For a barrier of 1.5 the
        // height is 150.5 - 112.875 = 37.625, so row 37.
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
        // Vertices outside the picture have no pixel to look at; a high density or potential can
        // leave it at the top or bottom.
        const auto inside = [&](int y) { return v.x < 500 && y >= 0 && y < 301; };
        // When two neighbouring points fall on the same pixel the segment between them has no
        // length and draws nothing, so that vertex is passed over.
        if (inside(v.density) && (next.x != v.x || next.density != v.density)) {
            ASSERT_EQ(picture.pixel(v.x, v.density) | 0xFF000000, qRgb(0, 0, 0)) << "point " << i;
            ++checked;
        }
        const bool moves = next.x != v.x || next.potential != v.potential;
        // The density is drawn over the potential, so a black pixel here is its curve covering the
        // other one and says nothing against the potential.
        if (inside(v.potential) && moves && picture.pixel(v.x, v.potential) != qRgb(0, 0, 0)) {
            ASSERT_EQ(picture.pixel(v.x, v.potential) | 0xFF000000, qRgb(150, 150, 120))
                << "point " << i;
            ++checked;
        }
    }
    // Guards the loop itself: if nearly all vertices had been passed over, the comparisons above
    // would prove nothing.
    EXPECT_GT(checked, 500);
}

// The defaults are searched for as text, so a changed default has to be changed in the help and
// here.
TEST_F(BatchCommandTest, HelpNamesEveryOptionWithItsDefault)
{
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* word : {"--potential", "--points", "--strength", "--boundary", "--file",
                             "--time-step", "--start", "--steps", "--csv", "--report", "400",
                             "500", "7.3e-07", "0.25", "0.8", "--version"})
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    // The version text is compared whole, down to its last line end.
    EXPECT_EQ(Run({"--version"}).out,
              "tavon-batch 1.1\n"
              "Copyright (C) 2026 The Tavon developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Every output goes through a temporary file: a failed write says where and why, exits with
// 1 and leaves an old file exactly as it was, and no scratch file stays behind.
TEST_F(BatchCommandTest, FailedWritesAreReportedAndLeaveOldFilesIntact)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        RunEnvironment environment;
        std::string mentions;  // the path, as the message shows it
        std::string reason;
    };
    const std::string old = "the old content\n";
    const std::string csv = (directory.Path() / "state.csv").string();
    const std::string png = (directory.Path() / "frame.png").string();
    const std::string mp4 = (directory.Path() / "film.mp4").string();
    RunEnvironment tiny;
    tiny.fileSizeLimit = 2000;  // the CSV and the PNG both need more
    RunEnvironment fullOutput;
    fullOutput.outputPath = "/dev/full";
    const std::vector<Case> cases = {
        {"device", {"--png", "/dev/full"}, {}, "/dev/full", "No space left on device"},
        {"csv beyond the file size", {"--csv", csv}, tiny, csv, "File too large"},
        {"png beyond the file size", {"--png", png}, tiny, png, "File too large"},
        {"series beyond the file size", {"--series", csv, "--every", "1", "--steps", "100"}, tiny, csv,
         "File too large"},
        // A GIF under a name of no picture format (.png would name another one).
        {"animation beyond the file size", {"--gif", csv, "--every", "5"}, tiny, csv, "File too large"},
        {"long animation beyond the file size", {"--gif", csv, "--every", "100", "--steps", "20000"},
         tiny, csv, "File too large"},
        {"video beyond the file size", {"--video", mp4, "--every", "5"}, tiny, mp4, "File too large"},
        {"csv to a full standard output", {"--csv", "-"}, fullOutput, "standard output",
         "No space left on device"},
        {"report to a full standard output", {"--report"}, fullOutput, "standard output",
         "No space left on device"},
        {"a directory", {"--csv", directory.Path().string()}, {}, directory.Path().string(),
         "Is a directory"},
        {"a missing folder", {"--png", (directory.Path() / "no" / "frame.png").string()}, {},
         "frame.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        directory.Write("state.csv", old);
        directory.Write("frame.png", old);
        directory.Write("film.mp4", old);
        // --steps 10 unless the case gives its own: an option is given once.
        const bool ownSteps =
            std::find(c.arguments.begin(), c.arguments.end(), "--steps") != c.arguments.end();
        std::vector<std::string> arguments = {"--potential", "oscillator"};
        if (!ownSteps)
            arguments.insert(arguments.end(), {"--steps", "10"});
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = Run(arguments, c.environment);
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_NE(outcome.err.find("tavon-batch: cannot write "), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.err.find("cannot write "), outcome.err.rfind("cannot write "))
            << c.name << ": one message for one failure: " << outcome.err;
        EXPECT_EQ(ReadWhole(csv), old) << c.name;
        EXPECT_EQ(ReadWhole(png), old) << c.name;
        EXPECT_EQ(ReadWhole(mp4), old) << c.name;
        EXPECT_EQ(Files(), (std::set<std::string>{"film.mp4", "frame.png", "state.csv"})) << c.name;
    }
}

// --threads shares one run's passes among threads: every count gives the same state, also at
// periodic ends and with absorbing layers, and a sweep's values share the threads with its jobs.
TEST_F(BatchCommandTest, EveryThreadCountGivesTheSameState)
{
    std::string values;
    for (int i = 0; i < 30000; ++i)
        values += std::to_string(0.3 * std::sin(0.002 * i)) + "\n";
    const std::string file = directory.Write("wide.txt", values);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--steps", "37"},
          std::vector<std::string>{"--steps", "20", "--boundary", "periodic", "--absorb", "0.1"}}) {
        std::vector<std::string> arguments = {"--potential", "file",  "--file", file,
                                              "--time-step", "1e-10", "--csv",  "-"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::string first;
        for (const std::string threads : {"1", "2", "3"}) {
            std::vector<std::string> withThreads = arguments;
            withThreads.insert(withThreads.end(), {"--threads", threads});
            const Outcome outcome = Run(withThreads);
            ASSERT_EQ(outcome.status, 0) << outcome.err;
            if (first.empty())
                first = outcome.out;
            EXPECT_EQ(outcome.out, first) << threads << " threads";
        }
    }
    EXPECT_EQ(Run({"--potential", "barrier", "--threads", "257", "--csv", "-"}).status, 2);
}

// Replacing a file by renaming another over it would turn a link into a plain file and give it a
// new file's permissions. Both have to survive the write.
TEST_F(BatchCommandTest, WritingReplacesTheFileALinkPointsToAndKeepsItsPermissions)
{
    const std::string target = directory.Write("target.csv", "old\n");
    // Read and write for the owner and read for the group, a mode chosen apart from the common
    // defaults, so that keeping it cannot be mistaken for chance.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    const auto link = directory.Path() / "link.csv";
    std::filesystem::create_symlink(target, link);
    const Outcome outcome = Run({"--potential", "barrier", "--csv", link.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The link must still be a link, and the new table must be in the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWhole(target).rfind("i,x,re,im,density,potential\n", 0), 0u);
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(Files(), (std::set<std::string>{"link.csv", "target.csv"}));
}

// A file that is not ours to replace: a pipe or a device is written in place, a
// write-protected file is refused as opening it would be, and the file behind a redirection
// of standard output is written through the descriptor, keeping what was appended before.
// The file that replaces another keeps its owner and group (root writing a user's file leaves
// it the user's), its mode and its extended attributes (access lists among them).
TEST_F(BatchCommandTest, AReplacedFileKeepsItsOwnerModeAndExtendedAttributes)
{
    const std::string target = directory.Write("shared.csv", "old\n");
    ::chmod(target.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    const char kValue[] = "lesson 3";
    const bool attributes = ::setxattr(target.c_str(), "user.tavon.note", kValue, sizeof kValue, 0) == 0;
    const Outcome outcome = Run({"--potential", "barrier", "--csv", target});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadWhole(target).rfind("i,x,re,im,density,potential\n", 0), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u) << "still the user's";
        EXPECT_EQ(status.st_gid, 65534u);
    }
    if (attributes) {
        char value[sizeof kValue] = {};
        EXPECT_EQ(::getxattr(target.c_str(), "user.tavon.note", value, sizeof value),
                  static_cast<ssize_t>(sizeof kValue));
        EXPECT_STREQ(value, kValue);
    }
    if (!root || !attributes)
        GTEST_SKIP() << "the owner is checked as root, the attributes where the file system has them";
}

// A file that is not ours to replace: a pipe or a device is written in place, a
// write-protected file is refused as opening it would be, and the file behind a redirection
// of standard output is written through the descriptor, keeping what was appended before.
TEST_F(BatchCommandTest, TargetsThatAreNotOursAreWrittenInPlaceOrRefused)
{
    const std::string pipe = (directory.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string piped;
    // Opening a named pipe waits for the other side, so the reader has to run beside the program.
    // Reading first in this thread would wait for ever.
    std::thread reader([&] { piped = ReadWhole(pipe); });
    Outcome outcome = Run({"--potential", "barrier", "--steps", "10", "--csv", pipe});
    // The reader ends when the program closes the pipe. Only after this may piped be looked at.
    reader.join();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(piped.rfind("i,x,re,im,density,potential\n", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << "still the pipe, not replaced";

    // A device node of our own, the kind of /dev/full (only root may make one).
    const std::string full = (directory.Path() / "full").string();
    // Without the right to make a device this part is passed over and the test goes on. A program
    // that replaced its target would replace this node and leave the system's device alone.
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        outcome = Run({"--potential", "barrier", "--steps", "10", "--png", full});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("No space left on device"), std::string::npos) << outcome.err;
        EXPECT_TRUE(std::filesystem::is_character_file(full)) << "still the device";
        std::filesystem::remove(full);
    }
    // Taken away so that the comparison of the directory's names below finds the one file of its
    // own part.
    std::filesystem::remove(pipe);

    // As an ordinary user: a read-only file in a folder where anybody may write.
    std::filesystem::permissions(directory.Path(), std::filesystem::perms::all);
    // The folder lets anybody replace files by renaming, so the system alone would not stop it.
    // The refusal has to come from looking at the file's own permissions.
    const std::string locked = directory.Write("r.csv", "old\n");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // Root is not bound by a file's mode, so the run gives up root first. When the tests are not
    // run by root it changes nothing.
    RunEnvironment user;
    user.unprivileged = true;
    outcome = Run({"--potential", "barrier", "--steps", "10", "--series", locked}, user);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot write " + locked + ": Permission denied"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(ReadWhole(locked), "old\n");
    EXPECT_EQ(std::filesystem::status(locked).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    EXPECT_EQ(Files(), std::set<std::string>{"r.csv"});
    // Removed for the same reason as the pipe: the names are compared again below.
    std::filesystem::remove(locked);

    // "--csv /dev/stdout >> log", in any spelling of standard output.
    const std::string log = (directory.Path() / "log.txt").string();
    RunEnvironment appending;
    appending.outputPath = log;
    appending.appendOutput = true;
    // Three names for one open file: two through the descriptor and the log's own path. In each
    // case the program has to recognise its standard output and not replace the file.
    for (const std::string& spelling : {std::string("/dev/stdout"), std::string("/proc/self/fd/1"), log}) {
        directory.Write("log.txt", "earlier\n");
        outcome = Run({"--potential", "barrier", "--steps", "10", "--csv", spelling, "--report"},
                      appending);
        EXPECT_EQ(outcome.status, 0) << spelling << ": " << outcome.err;
        const std::string written = ReadWhole(log);
        // The earlier line comes first and the table directly after it, so nothing was cut off or
        // overwritten.
        EXPECT_EQ(written.rfind("earlier\ni,x,re,im,density,potential\n", 0), 0u) << spelling;
        EXPECT_NE(written.find("\nSuma kwadratu"), std::string::npos) << spelling << ": the report follows";
        EXPECT_EQ(Files(), std::set<std::string>{"log.txt"}) << spelling;
    }
    // ... and it counts as "-": one table on standard output, no picture beside the report.
    for (const std::vector<std::string>& twice :
         {std::vector<std::string>{"--csv", "/dev/stdout", "--series", "-"},
          std::vector<std::string>{"--png", "/dev/stdout", "--report"}}) {
        // Standard output is named once by path and once by "-" or by the report, so the refusal
        // shows that the two spellings are taken as one.
        std::vector<std::string> arguments = {"--potential", "barrier", "--steps", "10"};
        arguments.insert(arguments.end(), twice.begin(), twice.end());
        outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2) << twice[0] << " " << twice[2];
        EXPECT_NE(outcome.err.find("standard output"), std::string::npos) << outcome.err;
    }
}

// On a terminal a long run shows its progress: a run counts steps, a sweep counts values.
TEST_F(BatchCommandTest, ProgressOnATerminalCountsStepsOrValues)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string shown;
    };
    // The sweep has five values, 0 to 1 by 0.25, in one thread, and its last progress line names
    // the fifth. Of the single run only the total is expected, since the step at which progress is
    // shown depends on the machine.
    const std::vector<Case> cases = {
        {{"--sweep", "strength=0:1:0.25", "--steps", "400000", "--jobs", "1"}, "value 5 of 5 (100%)"},
        {{"--steps", "2000000", "--report"}, " of 2000000 ("},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {TAVON_BATCH_PATH, "--potential", "barrier", "--points", "2000"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int terminal = -1;
        // Gives the child a new pseudo-terminal as its input, output and error. The words and
        // pointers were prepared before, because the child should do little more than start the
        // program.
        const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The report or the table would otherwise be mixed into the text the test reads from
            // the terminal.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);  // only standard error stays on the terminal
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::string shown;
        char buffer[4096];
        // Read before waiting for the child, since a full terminal buffer would stop it. The loop
        // ends when the child has gone and its side is closed, which Linux reports as a failed
        // read.
        for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(n));
        ::close(terminal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        // A sweep that counted the steps of its runs as well would show the other kind of
        // progress.
        if (c.shown.rfind("value", 0) == 0) {
            EXPECT_EQ(shown.find("step"), std::string::npos) << shown;
        }
    }
}

// --momentum writes |phi(k)|^2 of the final state: the original packet is a Gaussian about
// k = 566 (1 in the file's unit) with a spread of 1/(2S), S = sqrt(0.00125).
TEST_F(BatchCommandTest, MomentumDistributionOfTheFinalState)
{
    // A strength of 0 leaves a free packet, so its distribution has a single peak. Both kinds of
    // ends have to give the same moments.
    for (const char* boundary : {"periodic", "fixed"}) {
        const Outcome outcome = Run({"--potential", "barrier", "--points", "2000", "--strength",
                                     "0", "--boundary", boundary, "--momentum", "-"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        std::istringstream rows(outcome.out);
        std::string line;
        std::getline(rows, line);
        EXPECT_EQ(line, "k,density");
        std::vector<std::pair<double, double>> samples;
        while (std::getline(rows, line)) {
            const std::size_t comma = line.find(',');
            samples.emplace_back(std::stod(line.substr(0, comma)), std::stod(line.substr(comma + 1)));
        }
        ASSERT_EQ(samples.size(), 2000u);
        // The samples are equally spaced, so one difference serves all of them as the width of a
        // cell in the sums.
        const double spacing = samples[1].first - samples[0].first;
        double norm = 0.0;
        double mean = 0.0;
        double square = 0.0;
        // The sums for the total, the mean and the mean square; the spread follows as the root of
        // the mean square less the squared mean.
        for (const auto& [k, density] : samples) {
            norm += density * spacing;
            mean += k * density * spacing;
            square += k * k * density * spacing;
        }
        EXPECT_NEAR(norm, 1.0, 1e-9) << boundary;
        EXPECT_NEAR(mean, 1.0, 1e-3) << boundary;
        // With S = 0.03536 the spread is 1 / 0.07071 = 14.14, and over 566 it is 0.0250 in the
        // file's unit.
        EXPECT_NEAR(std::sqrt(square - mean * mean), 1.0 / (2.0 * std::sqrt(0.00125)) / 566.0, 1e-3)
            << boundary;
    }
    const std::string csv = (directory.Path() / "both.csv").string();
    // Two outputs into one file are refused, and so is a momentum table of a sweep, which has no
    // single final state.
    EXPECT_EQ(Run({"--potential", "barrier", "--momentum", csv, "--csv", csv}).status, 2);
    EXPECT_EQ(Run({"--potential", "barrier", "--momentum", "-", "--sweep", "strength=0:1:0.5"}).status, 2);
}

// The last frame of the animation is the picture, each pixel the palette's nearest colour.
void ExpectGifEndsWithThePicture(const std::string& gif, const std::string& png, int largestStep)
{
    const QImage picture = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    QImageReader reader(QString::fromStdString(gif));
    QImage last;
    // The frames are decoded in order until none is left, so last ends up as the final one. The
    // formats are made equal so that pixels can be compared as numbers.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        last = frame.convertToFormat(QImage::Format_RGB32);
    // An animation that cannot be read leaves last empty and is caught here. The assertion ends
    // this helper only; the calling test goes on.
    ASSERT_EQ(last.size(), picture.size());
    int largest = 0;
    double sum = 0.0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = last.pixel(x, y);
            // The distance between two colours is the largest difference in one channel, so (10,
            // 20, 30) and (12, 15, 30) are 5 apart.
            const int difference = std::max({std::abs(qRed(a) - qRed(b)),
                                             std::abs(qGreen(a) - qGreen(b)),
                                             std::abs(qBlue(a) - qBlue(b))});
            largest = std::max(largest, difference);
            sum += difference;
        }
    }
    // Edges between two inks are the palette's nearest blend; everything else is close.
    EXPECT_LE(largest, largestStep);
    // The largest difference allows for a few edge pixels; the mean over the picture keeps a broad
    // shift of the colours from passing under it.
    EXPECT_LE(sum / (picture.width() * picture.height()), 0.5) << "every colour near its own";
    // A palette of limited size cannot hold each blend at an antialiased edge, so a picture
    // without any difference would mean the two were not made in the expected ways.
    EXPECT_GT(largest, 0) << "antialiased edges take the nearest palette colour";
}

// The teaching view's GIF keeps its colours: the last frame is the PNG of the same state,
// every pixel within a small step of the palette.
TEST_F(BatchCommandTest, TeachingGifKeepsTheTeachingColours)
{
    const std::string png = (directory.Path() / "last.png").string();
    const std::string gif = (directory.Path() / "run.gif").string();
    // 600 steps with a frame every 300 end on a frame at step 600, the same state that --png
    // draws, so both files come from one run.
    const Outcome outcome = Run({"--potential", "barrier", "--points", "1000", "--absorb", "0.1",
                                 "--steps", "600", "--every", "300", "--view", "teaching",
                                 "--momentum-panel", "--size", "480x320", "--png", png, "--gif",
                                 gif});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectGifEndsWithThePicture(gif, png, 64);
    // The levels' teal is an ink of its own then: its lines keep their colour.
    const Outcome levels = Run({"--potential", "barrier", "--points", "1000", "--strength", "-5",
                                "--steps", "600", "--every", "300", "--view", "teaching",
                                "--energy-levels", "--size", "480x320", "--png", png, "--gif", gif});
    ASSERT_EQ(levels.status, 0) << levels.err;
    ExpectGifEndsWithThePicture(gif, png, 64);
    const QImage picture = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    QImageReader reader(QString::fromStdString(gif));
    QImage last;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        last = frame.convertToFormat(QImage::Format_RGB32);
    const auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    // Counts the pixels of the PNG in the levels' colour, and each of them must have kept it in
    // the GIF.
    int teal = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels of other colours, and edges blended with the background, are left to the
            // comparison above.
            if (distance(picture.pixel(x, y), kTeachingLevelColor) > 4)
                continue;
            ++teal;
            EXPECT_LE(distance(last.pixel(x, y), kTeachingLevelColor), 4) << x << ", " << y;
        }
    }
    // Without enough such pixels the loop would have passed without testing a line.
    EXPECT_GT(teal, 30) << "the levels are drawn";
}

// Every ink the teaching view draws survives the GIF: Re psi, Im psi and their zero line, the
// levels' teal and the phase's hues come out within a small distance of the PNG's colours.
TEST_F(BatchCommandTest, TeachingGifHasAnInkForEveryPart)
{
    const std::string png = (directory.Path() / "last.png").string();
    const std::string gif = (directory.Path() / "run.gif").string();
    const auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    struct Case
    {
        std::vector<std::string> parts;
        std::vector<QRgb> inks;  // drawn as they are, kept as they are
    };
    // The inks listed are looked for one by one. The phase colours alone list none, since they are
    // many hues, and are judged by the count of distant pixels.
    const std::vector<Case> cases = {
        {{"--real-imaginary"}, {kTeachingRealColor, kTeachingImaginaryColor, kTeachingZeroColor}},
        {{"--real-imaginary", "--energy-levels"},
         {kTeachingRealColor, kTeachingImaginaryColor, kTeachingZeroColor, kTeachingLevelColor}},
        {{"--phase-colours"}, {}},
        {{"--phase-colours", "--real-imaginary", "--energy-levels", "--momentum-panel"},
         {kTeachingRealColor, kTeachingImaginaryColor, kTeachingLevelColor}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--potential", "oscillator", "--points", "600",
                                              "--steps", "400", "--every", "200", "--view",
                                              "teaching", "--size", "640x400", "--png", png,
                                              "--gif", gif};
        arguments.insert(arguments.end(), c.parts.begin(), c.parts.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const QImage picture =
            QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
        QImageReader reader(QString::fromStdString(gif));
        QImage last;
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
            last = frame.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(last.size(), picture.size());
        // One counter for each ink of the case, in the same order.
        std::vector<int> drawn(c.inks.size(), 0);
        int far = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb wanted = picture.pixel(x, y);
                const QRgb got = last.pixel(x, y);
                for (std::size_t i = 0; i < c.inks.size(); ++i) {
                    // An exact match picks the pixels of pure ink; blends at the edges differ from
                    // it and are not asked to survive.
                    if (wanted == c.inks[i]) {
                        ++drawn[i];
                        EXPECT_LE(distance(got, wanted), 4) << c.parts[0] << " at " << x << ", " << y;
                    }
                }
                // This counts over the whole picture, whatever the colour, so it also covers the
                // hues that no ink of the case stands for.
                if (distance(got, wanted) > 24)
                    ++far;
            }
        }
        // An ink that was hardly drawn would make its comparison empty, so each has to appear in
        // the PNG first.
        for (std::size_t i = 0; i < c.inks.size(); ++i)
            EXPECT_GT(drawn[i], 10) << c.parts[0] << ": ink " << i << " is drawn";
        // Phase hues 5 degrees apart, blends at antialiased edges: nearly every pixel is close.
        EXPECT_LT(far, picture.width() * picture.height() / 500) << c.parts[0];
    }
}

// --png with .svg or .pdf writes the same scene as vectors, in both views.
TEST_F(BatchCommandTest, PicturesAsVectorsBySvgOrPdfExtension)
{
    // The empty list is the original view, which is what a run without --view draws.
    for (const std::vector<std::string>& view :
         {std::vector<std::string>{}, std::vector<std::string>{"--view", "teaching", "--momentum-panel"}}) {
        // Written in capitals to show that the extension is recognised in either case.
        const std::string svg = (directory.Path() / "frame.SVG").string();
        const std::string pdf = (directory.Path() / "frame.pdf").string();
        for (const std::string& path : {svg, pdf}) {
            std::vector<std::string> arguments = {"--potential", "barrier", "--absorb", "0.1",
                                                  "--steps", "300", "--size", "640x400", "--png", path};
            arguments.insert(arguments.end(), view.begin(), view.end());
            const Outcome outcome = Run(arguments);
            ASSERT_EQ(outcome.status, 0) << outcome.err;
        }
        const std::string vectors = ReadWhole(svg);
        // Rendering the file with Qt checks that it is well-formed SVG, which a search for words
        // would not.
        QSvgRenderer renderer(QByteArray::fromStdString(vectors));
        ASSERT_TRUE(renderer.isValid()) << vectors.substr(0, 200);
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 640, 400));
        // A bitmap wrapped in an SVG would have the right size too; a polyline shows that the
        // curves were written as lines.
        EXPECT_NE(vectors.find("<polyline"), std::string::npos) << "curves as vectors";
        EXPECT_EQ(ReadWhole(pdf).rfind("%PDF-", 0), 0u);
    }
}

// The outputs are compared by the file they lead to and not by their text: the same path, a path
// through ".", and a link to the other output.
TEST_F(BatchCommandTest, OneFileForTwoOutputsIsABadCommandLine)
{
    const std::string same = (directory.Path() / "same.out").string();
    const std::string dotted = (directory.Path() / "." / "same.out").string();
    const std::string link = (directory.Path() / "link.out").string();
    // The third member says whether the file exists beforehand. A link needs something to point
    // to, while the first two cases are about a file not yet made.
    for (const auto& [first, second, exists] :
         {std::tuple{same, same, false}, std::tuple{same, dotted, false},
          std::tuple{same, link, true}}) {
        // Empties the directory, so that the file left by one case does not change what the next
        // one starts with.
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            std::filesystem::remove(entry.path());
        if (exists) {
            directory.Write("same.out", "old");
            std::filesystem::create_symlink(same, link);
        }
        const Outcome outcome =
            Run({"--potential", "oscillator", "--csv", first, "--png", second});
        EXPECT_EQ(outcome.status, 2) << second;
        EXPECT_NE(outcome.err.find("same file"), std::string::npos) << outcome.err;
        // The file is there afterwards exactly if it was there before, so the refusal neither made
        // nor removed it.
        EXPECT_EQ(std::filesystem::exists(same), exists) << "nothing written";
        if (exists) {
            EXPECT_EQ(ReadWhole(same), "old");
        }
    }
}

// An output that is the potential file would replace the input: refused as a bad command
// line, by identity as outputs are compared, and the potential stays.
TEST_F(BatchCommandTest, AnOutputThatIsTheInputIsRefused)
{
    struct Case
    {
        std::string input;    // the potential file's name, of the output's kind
        std::string spelling;  // how the output names it: "same", "dotted" or "link"
        std::vector<std::string> output;
    };
    // Different outputs are paired with the three spellings. Where an output takes more than a
    // path, its list ends just before the place where the path goes.
    const std::vector<Case> cases = {
        {"w.csv", "same", {"--csv"}},        {"w.csv", "dotted", {"--momentum"}},
        {"w.csv", "link", {"--series"}},     {"w.png", "same", {"--png"}},
        {"w.gif", "dotted", {"--gif"}},      {"w.csv", "link", {"--states", "2"}},
        {"w.png", "link", {"--series", "-", "--plot"}},
    };
    for (const Case& c : cases) {
        // The potential is given the extension of the output's format, so the name passes the
        // check of extensions and only the identity of the files is left to refuse.
        const std::string pot = directory.Write(c.input, CountingNumerals(300));
        const std::string link = (directory.Path() / ("link-" + c.input)).string();
        // Several cases use the same input name, and making a link fails when one is already
        // there. Removing a missing file is no error.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(pot, link);
        const std::string named = c.spelling == "same"     ? pot
                                  : c.spelling == "dotted" ? (directory.Path() / "." / c.input).string()
                                                           : link;
        std::vector<std::string> arguments = {"--potential", "file", "--file", pot, "--steps", "10"};
        arguments.insert(arguments.end(), c.output.begin(), c.output.end());
        // The path goes last, directly behind the output option: after "--states 2", for instance,
        // it is the second of that option's two values.
        arguments.push_back(named);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2) << c.output[0];
        EXPECT_NE(outcome.err.find("potential file"), std::string::npos) << outcome.err;
        // The numbers are still the ones written above, so the refusal came before the input was
        // opened for writing.
        EXPECT_EQ(ReadWhole(pot), CountingNumerals(300)) << c.output[0];
    }
}

// In a folder with the sticky bit, a file of somebody else's cannot be replaced: known when
// the outputs are opened, so that no other output has been replaced by then.
TEST_F(BatchCommandTest, AnOutputThatCannotBeReplacedReplacesNothing)
{
    // Giving a file to another user takes root. Without it the test is reported as skipped and not
    // as passed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user's";
    // With the sticky bit a file can be removed or renamed over only by its owner, the directory's
    // owner or root, even though anybody may write in the directory.
    std::filesystem::permissions(directory.Path(), std::filesystem::perms::all |
                                                       std::filesystem::perms::sticky_bit);
    const std::string mine = directory.Write("mine.csv", "mine\n");
    const std::string victim = directory.Write("victim.csv", "victim\n");
    std::filesystem::permissions(victim, std::filesystem::perms::all);  // anybody may write it
    // The first output goes to the user the program will run as, and -1 leaves its group as it is.
    // The second stays root's, so the first could be replaced and the second could not.
    ASSERT_EQ(::chown(mine.c_str(), 65534, static_cast<gid_t>(-1)), 0);
    RunEnvironment user;
    user.unprivileged = true;
    const Outcome outcome =
        Run({"--potential", "barrier", "--steps", "10", "--csv", mine, "--momentum", victim}, user);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot write " + victim + ": Operation not permitted"),
              std::string::npos) << outcome.err;
    // The first output is unchanged although it could have been written: the obstacle to the
    // second was found before either was put in place.
    EXPECT_EQ(ReadWhole(mine), "mine\n");
    EXPECT_EQ(ReadWhole(victim), "victim\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"mine.csv", "victim.csv"}));
}

// A run without an output is allowed and ends with status 0, but the user is told on standard
// error and shown options that would have written something.
TEST_F(BatchCommandTest, ARunThatWritesNothingSaysSo)
{
    const Outcome outcome = Run({"--potential", "barrier", "--steps", "100"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    for (const char* word : {"nothing to write", "--csv", "--report", "--png"})
        EXPECT_NE(outcome.err.find(word), std::string::npos) << outcome.err;
}

// The statuses are searched for with the spaces around them, so that a digit elsewhere in the help
// is no match.
TEST_F(BatchCommandTest, HelpListsTheExitStatusesAndExamples)
{
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* word : {"Exit status:", "  0  ", "  1  ", "  2  ", "Examples:",
                             "tavon-batch --potential oscillator --steps 20000 --report"})
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    EXPECT_EQ(outcome.out.find("--help-all"), std::string::npos);
    // Qt's command line parser can offer this option by itself; here it must be refused like an
    // unknown one.
    EXPECT_EQ(Run({"--help-all"}).status, 2) << "not an option of ours";
}

// The time step is checked against the scheme's exact stability bound before the run, so
// that a run that will grow without bound is named even while it is still finite; the
// preset runs, which the bound allows, get no such warning.
TEST_F(BatchCommandTest, StabilityIsCheckedBeforeTheRun)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> says;    // empty: no word of stability
        std::vector<std::string> never;
    };
    // Of these values 100000 are kept, so dx is 1e-5 and 4/dx^2 is 4e10. The bound is then about
    // 2.5e-11, far below the default step of 7.3e-07, and yet five steps do not overflow.
    const std::string large = directory.Write("large.pot", CountingNumerals(100001));
    std::string huge;
    // The largest finite double in each line: the numbers can be read, but scaling them to the
    // scheme's units overflows to infinity.
    for (int i = 0; i < 300; ++i)
        huge += "1.7976931348623157e308\n";
    const std::string infinite = directory.Write("infinite.pot", huge);
    // The presets must draw no remark on stability, even at the largest strength with the finest
    // grid. For the infinite potential no numeric bound may be printed, as "dt < 0" would tell the
    // user nothing.
    const std::vector<Case> cases = {
        {"default oscillator", {"--potential", "oscillator", "--steps", "3000"}, {}, {}},
        {"oscillator with periodic ends", {"--potential", "oscillator", "--boundary", "periodic"}, {}, {}},
        {"default barrier", {"--potential", "barrier", "--steps", "3000"}, {}, {}},
        {"strongest oscillator", {"--potential", "oscillator", "--strength", "50", "--points", "5000"}, {}, {}},
        {"still finite, but growing", {"--potential", "file", "--file", large, "--steps", "5"},
         {"warning: the time step dt = 7.3e-07 is above the stability bound", "dt < "},
         {"diverged"}},
        {"infinite potential", {"--potential", "file", "--file", infinite, "--steps", "20"},
         {"the potential is not finite at point 0", "diverged",
          "dt * max(|V_min|, V_max + 4/dx^2) < 1"},
         {"dt < 0", "dt < -"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--report");
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << c.name << ": " << outcome.err;
        // An empty list is a demand of its own: the word must not occur at all.
        if (c.says.empty()) {
            EXPECT_EQ(outcome.err.find("stability"), std::string::npos) << c.name << ": " << outcome.err;
        }
        for (const std::string& word : c.says)
            EXPECT_NE(outcome.err.find(word), std::string::npos) << c.name << ": " << outcome.err;
        for (const std::string& word : c.never)
            EXPECT_EQ(outcome.err.find(word), std::string::npos) << c.name << ": " << outcome.err;
    }
}

// The same numbers through a file and through a pipe must give the same table, and the same limits
// hold for both.
TEST_F(BatchCommandTest, PotentialFromStandardInput)
{
    const std::string numbers = CountingNumerals(400);
    const std::string pot = directory.Write("values.pot", numbers);
    // The options the two runs share; they differ in the value of --file alone.
    const std::vector<std::string> common = {"--potential", "file", "--time-step", "1e-9",
                                             "--steps", "20", "--csv", "-"};
    std::vector<std::string> fromFile = common;
    fromFile.insert(fromFile.end(), {"--file", pot});
    std::vector<std::string> fromInput = common;
    fromInput.insert(fromInput.end(), {"--file", "-"});
    RunEnvironment piped;
    piped.input = numbers;
    const Outcome expected = Run(fromFile);
    const Outcome outcome = Run(fromInput, piped);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, expected.out);

    // The same cap and messages as for a file.
    piped.input = CountingNumerals(100001);
    const Outcome capped = Run({"--potential", "file", "--file", "-", "--time-step", "0",
                                "--report"}, piped);
    EXPECT_EQ(capped.status, 0);
    EXPECT_NE(capped.err.find("Maksymalnie mozna wprowadzic 100000 liczb: standard input"),
              std::string::npos) << capped.err;
    // Too few numbers are a problem of the input and give status 1, while the surplus above was a
    // warning with status 0.
    piped.input = CountingNumerals(12);
    const Outcome few = Run({"--potential", "file", "--file", "-", "--report"}, piped);
    EXPECT_EQ(few.status, 1);
    EXPECT_NE(few.err.find("Należy wprowadzic przynajmniej 300 liczb"), std::string::npos);

    // Started with standard input closed: said as such, not as an error of some other file.
    RunEnvironment closed;
    // With descriptor 0 closed, the next file the program opens would be given that number, and
    // reading standard input would read that file. The message is compared whole, so nothing else
    // may be said.
    closed.closedInput = true;
    const Outcome none = Run({"--potential", "file", "--file", "-", "--report"}, closed);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tavon-batch: Blad przy otwarciu pliku: standard input is closed\n");
}

// A file that opens but fails to read: /proc/self/mem opens as a regular file and fails with
// EIO on the first read.
TEST_F(BatchCommandTest, AReadErrorIsAFileProblem)
{
    // The path is resolved by the process that opens it, so the program reads its own memory from
    // address 0, where nothing is mapped. Where there is no such file the test is skipped.
    if (!std::filesystem::is_regular_file("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem to fail a read";
    const Outcome outcome = Run({"--potential", "file", "--file", "/proc/self/mem", "--report"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("Blad przy otwarciu pliku: /proc/self/mem: Input/output error"),
              std::string::npos) << outcome.err;
}

// Names from old archives carry bytes that are not UTF-8; they name their files as given.
TEST_F(BatchCommandTest, NamesThatAreNotUtf8ReachTheFileSystemAsGiven)
{
    // The single byte b1 cannot stand alone in UTF-8, so a name turned into text and back would
    // come out changed and miss its file.
    const std::string pot = directory.Write("pot\xb1.pot", CountingNumerals(300));
    const std::string csv = (directory.Path() / "out\xb1.csv").string();
    // In both locales the bytes have to come through, as the file system keeps names as bytes and
    // knows nothing of the locale.
    for (const char* locale : {"C", "pl_PL.UTF-8"}) {
        // Otherwise the table of the first pass would still be there and the second would prove
        // nothing.
        std::filesystem::remove(csv);
        const Outcome outcome = Run({"--potential", "file", "--file", pot, "--time-step", "1e-9",
                                     "--csv", csv}, locale);
        EXPECT_EQ(outcome.status, 0) << locale << ": " << outcome.err;
        EXPECT_EQ(Files(), (std::set<std::string>{"pot\xb1.pot", "out\xb1.csv"})) << locale;
    }
    const Outcome missing = Run({"--potential", "file", "--file",
                                 (directory.Path() / "gone\xb1.pot").string(), "--report"});
    EXPECT_EQ(missing.status, 1);
    // In a message the byte is written as an escape, so the text remains readable on a terminal
    // that expects UTF-8.
    EXPECT_NE(missing.err.find("gone\\xB1.pot"), std::string::npos) << "shown escaped: " << missing.err;
}

// Ctrl+C or a SIGTERM during a long run: the progress line on the terminal is ended, no output
// is written, an old output stays, and the process ends by the signal.
// A signal ends a wait on a named pipe: the open of one that nobody reads, or a write into one
// whose reader stopped reading (the handler is not restarted into the wait). The program ends
// by the signal and leaves nothing beside the pipe.
TEST_F(BatchCommandTest, ASignalEndsAWaitOnANamedPipe)
{
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        bool readerHoldsThePipe;  // opened for reading, never read
    } cases[] = {
        {"no reader", {"--potential", "barrier", "--csv"}, false},
        {"a reader that stopped",
         {"--potential", "barrier", "--points", "2000", "--steps", "400000", "--every", "200",
          "--video"},
         true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path pipe = directory.Path() / "out.mp4";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        int reader = -1;
        if (c.readerHoldsThePipe)
            reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(pipe.string());
        const int nothing = ::open("/dev/null", O_RDWR);
        const pid_t pid = Start(arguments, {}, nothing, "/dev/null", "", nothing);
        ::close(nothing);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.readerHoldsThePipe ? 2500 : 500));
        ::kill(pid, SIGTERM);
        int status = 0;
        pid_t ended = 0;
        for (int wait = 0; wait < 100 && ended == 0; ++wait) {
            ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (ended == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << c.name << ": still waiting 5 s after SIGTERM";
        }
        if (reader >= 0)
            ::close(reader);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << c.name << ": " << status;
        EXPECT_EQ(Files(), (std::set<std::string>{"out.mp4"})) << c.name;
        std::filesystem::remove(pipe);
    }
}

// Whenever a signal comes, the status tells what happened: ended by the signal, every old file
// is as it was; done, every file is new. Signals are sent all through short runs, up to after
// their end, where a signal once came between the last replace and the exit.
TEST_F(BatchCommandTest, TheStatusTellsWhetherTheOutputsWereReplaced)
{
    const std::string old = "the old content\n";
    const std::vector<std::string> names = {"state.csv", "series.csv", "lesson.tavon-lesson"};
    const auto runs = [&](const std::vector<std::string>& arguments, int delays) {
        for (int trial = 0; trial < delays; ++trial) {
            std::vector<std::string> paths;
            for (const std::string& name : names)
                paths.push_back(directory.Write(name, old));
            std::vector<std::string> all = arguments;
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (std::find(arguments.begin(), arguments.end(), names[k]) != arguments.end())
                    *std::find(all.begin(), all.end(), names[k]) = paths[k];
            }
            const int nothing = ::open("/dev/null", O_RDWR);
            const pid_t pid = Start(all, {}, nothing, "/dev/null", "", nothing);
            ::close(nothing);
            std::this_thread::sleep_for(std::chrono::microseconds(2000 * trial));
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (std::find(arguments.begin(), arguments.end(), names[k]) == arguments.end())
                    continue;
                EXPECT_EQ(ReadWhole(paths[k]) == old, killed)
                    << names[k] << " after " << 2 * trial << " ms: " << (killed ? "killed" : "done");
            }
            EXPECT_EQ(Files(), (std::set<std::string>(names.begin(), names.end())));
        }
    };
    runs({"--potential", "barrier", "--points", "1000", "--steps", "4000", "--csv", "state.csv",
          "--series", "series.csv"},
         60);
    runs({"--potential", "barrier", "--save-lesson", "lesson.tavon-lesson"}, 20);
}

// Ctrl+C or a SIGTERM during a long run: the progress line on the terminal is ended, no output
// is written, an old output stays, and the process ends by the signal.
TEST_F(BatchCommandTest, InterruptedRunEndsByItsSignalAndWritesNothing)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string old = "the old content\n";
        const std::string csv = directory.Write("state.csv", old);
        // O_NOCTTY keeps the pseudo-terminal from becoming the test program's own controlling
        // terminal. The other side can be opened only after it has been granted and unlocked.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        // The parent opens this side for the child's standard error and closes its copy once the
        // child has been started.
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        const int nothing = ::open("/dev/null", O_RDONLY);
        // Four thousand million steps do not end within the test, so the run is still going when
        // the signal comes.
        const pid_t pid = Start({"--potential", "oscillator", "--steps", "4000000000", "--csv", csv},
                                {}, nothing, (directory.Path() / "stdout").string(), "", terminal);
        ::close(nothing);
        ::close(terminal);
        // The first progress line appears after one second, so the signal must come later than
        // that for a line to be there to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));  // progress after 1 s
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::string shown;
        char chunk[4096];
        pollfd ready{master, POLLIN, 0};
        // The terminal keeps what was written until it is read, so reading after the wait loses
        // nothing. A pause of 200 ms without data also ends the loop.
        while (::poll(&ready, 1, 200) > 0) {
            const ssize_t count = ::read(master, chunk, sizeof chunk);
            if (count <= 0)
                break;
            shown.append(chunk, static_cast<std::size_t>(count));
        }
        ::close(master);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_NE(shown.find("step "), std::string::npos) << "the progress was shown: " << shown;
        ASSERT_FALSE(shown.empty());
        // The progress line is rewritten in place and has no line end of its own. Without one at
        // the end the shell's prompt would appear on the same line.
        EXPECT_EQ(shown.back(), '\n') << "the line is ended: " << shown;
        EXPECT_EQ(ReadWhole(csv), old);
        EXPECT_EQ(Files(), (std::set<std::string>{"state.csv"}));
    }
}

// A signal in any phase, every output at once: during the set-up (the states of 99999 points
// take seconds, and no chunk of steps checks for a signal there) and during the run. The
// process ends by the signal, every old output stays as it was, no temporary file is left.
TEST_F(BatchCommandTest, SignalInAnyPhaseLeavesNoTemporaryFile)
{
    // A parabola with its lowest point at sample 50000: sample 0 gives 50, sample 25000 gives 12.5
    // and sample 50000 gives 0. The many points are what makes the set-up slow.
    std::string wells;
    for (int i = 0; i < 99999; ++i)
        wells += std::to_string(50.0 * ((i - 50000) / 50000.0) * ((i - 50000) / 50000.0)) + "\n";
    const std::string pot = directory.Write("well.pot", wells);
    // One file for each of the seven outputs. Each gets an old content of its own below, so that
    // contents swapped between files would be noticed as well.
    const std::vector<std::string> names = {"state.csv", "k.csv", "last.png", "series.csv",
                                            "run.gif", "plot.png", "states.csv"};
    const auto path = [&](const std::string& name) { return (directory.Path() / name).string(); };
    struct Phase
    {
        const char* name;
        std::vector<std::string> arguments;
    };
    // The first run takes its time over the states before a step is made, and the second over its
    // steps. The states' file is named here because the option also takes a count.
    const std::vector<Phase> phases = {
        {"set-up", {"--potential", "file", "--file", pot, "--states", "60", path("states.csv"),
                    "--steps", "10", "--every", "5"}},
        {"run", {"--potential", "barrier", "--points", "2000", "--steps", "4000000000",
                 "--every", "2000000", "--states", "2", path("states.csv")}},
    };
    for (const Phase& phase : phases) {
        for (const std::string& name : names)
            directory.Write(name, "old " + name);
        // The six outputs that take a path alone are added to the phase's own arguments, which
        // brings the run to all seven.
        std::vector<std::string> arguments = phase.arguments;
        for (const auto& [option, name] :
             {std::pair{"--csv", "state.csv"}, std::pair{"--momentum", "k.csv"},
              std::pair{"--png", "last.png"}, std::pair{"--series", "series.csv"},
              std::pair{"--gif", "run.gif"}, std::pair{"--plot", "plot.png"}}) {
            arguments.push_back(option);
            arguments.push_back(path(name));
        }
        const int nothing = ::open("/dev/null", O_RDONLY);
        const pid_t pid = Start(arguments, {}, nothing, path("stdout"), path("stderr"), -1);
        ::close(nothing);
        // Every temporary file exists, then the phase has begun.
        const auto temporaries = [&] {
            // The old outputs and well.pot are there from the start, so the difference does not
            // fall below zero, which an unsigned number could not show.
            return Files().size() - names.size() - 1;  // beside the outputs and well.pot
        };
        // Looks every 10 ms, for five seconds at most, so a slow machine gets time and a program
        // that makes no temporary files does not hang the test.
        for (int wait = 0; wait < 500 && temporaries() < names.size(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(temporaries(), names.size()) << phase.name;
        // Lets the run get well into its phase, so that the signal does not hit the opening of the
        // files.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ::kill(pid, SIGINT);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
            << phase.name << ": " << status << " " << ReadWhole(path("stderr"));
        for (const std::string& name : names)
            EXPECT_EQ(ReadWhole(path(name)), "old " + name) << phase.name;
        // The old outputs and the potential, nothing more: each of the seven temporary files must
        // have been removed on the way out.
        std::set<std::string> expected(names.begin(), names.end());
        expected.insert("well.pot");
        EXPECT_EQ(Files(), expected) << phase.name;
    }
}

// The new options of the physics and of the outputs: range messages that name the option,
// exit status 2, nothing written.
TEST_F(BatchCommandTest, PhysicsSeriesAnimationAndSweepOptionsAreChecked)
{
    const std::string csv = (directory.Path() / "out.csv").string();
    const std::string pot = directory.Write("flat.pot", CountingNumerals(300));
    const std::string gif = (directory.Path() / "a.gif").string();
    const std::vector<BadOptionCase> cases = {
        {{"--potential", "barrier", "--energy", "0"}, {"--energy", "above 0", "100"}},
        {{"--potential", "barrier", "--energy", "100.5"}, {"--energy", "100"}},
        {{"--potential", "barrier", "--width", "0.001"}, {"--width", "0.005", "0.2"}},
        {{"--potential", "barrier", "--direction", "up"}, {"--direction", "right", "left"}},
        {{"--potential", "barrier", "--first-step", "implicit"},
         {"--first-step", "euler", "exact", "implicit"}},
        {{"--potential", "oscillator", "--start", "0.95"}, {"--start", "0.1", "0.9"}},
        {{"--potential", "barrier", "--absorb", "0.3"}, {"--absorb", "0", "0.25"}},
        {{"--potential", "barrier", "--every", "10"}, {"--every", "--series"}},
        {{"--potential", "barrier", "--series", "-", "--every", "0"}, {"--every", "1"}},
        {{"--potential", "barrier", "--gif", gif, "--fps", "0"}, {"--fps", "0.1", "100"}},
        {{"--potential", "barrier", "--fps", "10"}, {"--fps", "--gif"}},
        {{"--potential", "barrier", "--gif", gif, "--steps", "100000", "--every", "1"},
         {"--gif", "10000"}},
        // The start, every N steps and the last: counted right, one beyond the largest refused.
        {{"--potential", "barrier", "--gif", gif, "--steps", "10000", "--every", "1"},
         {"--gif", "10001 frames"}},
        {{"--potential", "barrier", "--gif", gif, "--steps", "10001", "--every", "1"},
         {"--gif", "10002 frames"}},
        {{"--potential", "barrier", "--gif", gif, "--steps", "100000", "--every", "10"},
         {"--gif", "10001 frames"}},
        {{"--potential", "barrier", "--sweep", "strength"}, {"--sweep", "NAME=FROM:TO:STEP"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1"}, {"--sweep", "NAME=FROM:TO:STEP"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1:x"}, {"--sweep"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1:0"}, {"--sweep", "STEP above 0"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1:-0.1"}, {"--sweep", "STEP above 0"}},
        {{"--potential", "barrier", "--sweep", "strength=1:0:0.1"}, {"--sweep", "TO"}},
        {{"--potential", "barrier", "--sweep", "strength=0:10:0.0001"}, {"--sweep", "10000"}},
        {{"--potential", "barrier", "--sweep", "strength=0:11:1"}, {"--sweep", "strength", "-10..10"}},
        {{"--potential", "barrier", "--sweep", "mass=1:2:1"}, {"--sweep", "mass"}},
        {{"--potential", "file", "--file", pot, "--sweep", "strength=0:1:0.5"},
         {"--sweep strength", "--potential file"}},
        {{"--potential", "file", "--file", pot, "--sweep", "points=300:400:50"},
         {"--sweep points", "--potential file"}},
        {{"--potential", "oscillator", "--sweep", "points=300.5:400:50"}, {"points", "whole"}},
        {{"--potential", "barrier", "--sweep", "energy=1:2:1", "--png", gif}, {"--png", "--sweep"}},
        {{"--potential", "barrier", "--sweep", "energy=1:2:1", "--jobs", "0"}, {"--jobs", "1", "256"}},
        {{"--potential", "barrier", "--sweep", "energy=1:2:1", "--shard", "3/2"}, {"--shard", "K/N"}},
        {{"--potential", "barrier", "--shard", "1/2"}, {"--shard", "--sweep"}},
        {{"--potential", "barrier", "--series", "-", "--csv", "-"}, {"--csv", "--series", "standard output"}},
        // Sweep ends that are no decimals, and a value given twice.
        {{"--potential", "barrier", "--sweep", "strength=nan:1:0.1"}, {"--sweep", "decimal"}},
        {{"--potential", "barrier", "--sweep", "strength=0:nan:0.1"}, {"--sweep", "decimal"}},
        {{"--potential", "barrier", "--sweep", "strength=inf:inf:1"}, {"--sweep", "decimal"}},
        {{"--potential", "barrier", "--sweep", "strength=0:1:1e-400"}, {"--sweep", "decimal"}},
        {{"--potential", "barrier", "--sweep", "energy=0.5:1:0.1", "--energy", "3"},
         {"--energy", "--sweep energy"}},
        {{"--potential", "barrier", "--sweep", "strength=0.5:1:0.1", "--strength", "3"},
         {"--strength", "--sweep strength"}},
        {{"--potential", "barrier", "--sweep", "points=1000:2000:500", "--points", "800"},
         {"--points", "--sweep points"}},
        // How long to run: one way, and within range.
        {{"--potential", "barrier", "--time", "1e-4", "--steps", "10"}, {"--time", "--steps"}},
        {{"--potential", "barrier", "--time", "0"}, {"--time", "above 0", "0.1"}},
        {{"--potential", "barrier", "--time", "0.2"}, {"--time", "0.1"}},
        {{"--potential", "barrier", "--time", "nan"}, {"--time"}},
        {{"--potential", "barrier", "--time", "auto"}, {"--time auto", "--absorb"}},
        {{"--potential", "barrier", "--theory", "--steps", "10"}, {"--theory", "--series", "--sweep", "--view teaching"}},
        {{"--potential", "barrier", "--steps", "10", "--plot", gif}, {"--plot", "--series", "--sweep"}},
        {{"--potential", "barrier", "--series", "-", "--plot", gif}, {"--plot", ".png", ".svg", ".pdf"}},
        // Options that would do nothing, or keep only their last value; an overflowing count.
        {{"--potential", "barrier", "--size", "100x100", "--report"}, {"--size", "--png", "--gif"}},
        {{"--potential", "barrier", "--potential", "oscillator", "--report"}, {"--potential", "once"}},
        {{"--potential", "barrier", "--sweep", "energy=1:2:1", "--sweep", "width=0.01:0.02:0.01"},
         {"--sweep", "once"}},
        {{"--potential", "barrier", "--report", "--report"}, {"--report", "once"}},
        {{"--potential", "barrier", "--steps", "9223372036854775807", "--every", "1", "--gif", gif},
         {"--gif", "10000"}},
        {{"--potential", "barrier", "--png", "-", "--report"}, {"--png", "--report", "standard output"}},
    };
    for (const BadOptionCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--csv", csv});
        if (std::find(c.arguments.begin(), c.arguments.end(), "--csv") != c.arguments.end())
            arguments.resize(arguments.size() - 2);
        const Outcome outcome = Run(arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, 2) << shown << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_FALSE(std::filesystem::exists(csv)) << shown;
        EXPECT_FALSE(std::filesystem::exists(gif)) << shown;
        for (const std::string& word : c.mentions)
            EXPECT_NE(outcome.err.find(word), std::string::npos)
                << shown << " should mention " << word << ", said: " << outcome.err;
        EXPECT_TRUE(std::none_of(outcome.err.begin(), outcome.err.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) < 0x20 && byte != '\n') || byte == 0x7f;
        })) << shown << ": a control character reached the terminal";
    }
}

// The largest animation is made whole and said nothing of: 9999 steps every step and 99990
// every ten steps are 10000 frames each.
TEST_F(BatchCommandTest, TheLargestAnimationIsWholeAndQuiet)
{
    const std::string gif = (directory.Path() / "largest.gif").string();
    for (const auto& [steps, every] : {std::pair{"9999", "1"}, std::pair{"99990", "10"}}) {
        // A picture of 2 by 4 pixels keeps ten thousand frames cheap to draw and to read back.
        const Outcome outcome = Run({"--potential", "barrier", "--points", "2000", "--steps",
                                     steps, "--every", every, "--gif", gif, "--size", "2x4"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "") << steps;
        QImageReader reader(QString::fromStdString(gif));
        // The start counts as a frame: 9999 steps and the start are 10000, and 99990 / 10 steps
        // and the start are 10000 as well.
        EXPECT_EQ(reader.imageCount(), 10000) << steps;
    }
}

// Splits a table into text cells, the header as row 0. An empty last field is lost, as getline
// finds nothing after the final comma: "a,," gives two cells, the second of them empty.
std::vector<std::vector<std::string>> CsvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A row at step 0 and every N steps; its half-box sums are those of the state, bit for bit.
TEST_F(BatchCommandTest, SeriesHasARowEveryNStepsWithTheStatesSums)
{
    const std::string csv = (directory.Path() / "state.csv").string();
    const Outcome outcome = Run({"--potential", "barrier", "--absorb", "0.1", "--energy", "1.5",
                                 "--steps", "1000", "--series", "-", "--every", "250", "--csv", csv});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto rows = CsvRows(outcome.out);
    // The header and the rows of steps 0, 250, 500, 750 and 1000.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')),
              "step,t,left,right,total,p_left,p_right,x_mean,energy,T,R,absorbed");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(rows[r][0], std::to_string((r - 1) * 250));
    // The terms are added in the order of the grid, one at a time, because another order could
    // change the last bits and the comparison below is exact. With the default 500 points the
    // points 0 to 250 are the left half.
    double left = 0.0;
    double right = 0.0;
    const auto state = CsvRows(ReadWhole(csv));
    for (std::size_t r = 1; r < state.size(); ++r) {
        const double re = std::stod(state[r][2]);
        const double im = std::stod(state[r][3]);
        (r - 1 <= 250 ? left : right) = (re * re + im * im) + (r - 1 <= 250 ? left : right);
    }
    EXPECT_EQ(std::stod(rows[5][2]), left);
    EXPECT_EQ(std::stod(rows[5][3]), right);
    EXPECT_EQ(std::stod(rows[5][4]), left + right);
    // After 1000 steps the newest array is 1001 time steps from the start, since the leapfrog
    // begins with two of them. The step is half the table's value for this grid.
    EXPECT_EQ(std::stod(rows[5][1]), 1001 * (1.46e-06 / 2.0)) << "t = (1 + n) dt";
}

// Every measured column of a sweep's row, by name, equals the last row of a single run's series.
::testing::AssertionResult RowIsTheSeriesEnd(const std::vector<std::string>& header,
                                             const std::vector<std::string>& row,
                                             const std::vector<std::vector<std::string>>& series)
{
    // Starts behind the swept value and the number of steps. Columns are matched by name, because
    // the two tables order them differently: the time is column 9 of a sweep's row and column 1 of
    // a series.
    for (std::size_t column = 2; column < row.size(); ++column) {
        const auto named = std::find(series[0].begin(), series[0].end(), header[column]);
        if (named == series[0].end())
            return ::testing::AssertionFailure() << "the series has no column " << header[column];
        const std::string& expected = series.back()[named - series[0].begin()];
        // Compared as text, so each printed digit has to agree.
        if (row[column] != expected)
            return ::testing::AssertionFailure() << "value " << row[0] << ", column "
                                                 << header[column] << ": " << row[column]
                                                 << " against " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Swept values are decimals: printed as written and re-run exactly from the printed text; the
// swept energy has a column of its own, apart from the measured <E>.
TEST_F(BatchCommandTest, SweepValuesAreDecimalsThatReRunExactly)
{
    struct Case
    {
        std::string sweep;
        std::string option;  // the single run's option for the swept value
        std::string header;
        std::vector<std::string> values;
    };
    // In binary 3 * 0.2 is 0.6000000000000001, so values made by adding up doubles would print
    // badly and run as something else. The points show that exponents in the range still give
    // whole numbers.
    const std::vector<Case> cases = {
        {"energy=0.2:1:0.2", "--energy", "sweep_energy", {"0.2", "0.4", "0.6", "0.8", "1"}},
        {"strength=0.1:0.3:0.1", "--strength", "strength", {"0.1", "0.2", "0.3"}},
        {"width=0.01:0.03:0.01", "--width", "width", {"0.01", "0.02", "0.03"}},
        {"points=1e3:1.5e3:250", "--points", "points", {"1000", "1250", "1500"}},
    };
    for (const Case& c : cases) {
        const Outcome sweep = Run({"--potential", "barrier", "--steps", "300", "--sweep", c.sweep});
        ASSERT_EQ(sweep.status, 0) << sweep.err;
        const auto rows = CsvRows(sweep.out);
        ASSERT_EQ(rows.size(), c.values.size() + 1) << c.sweep;
        EXPECT_EQ(rows[0][0], c.header);
        // The swept energy has to be named apart from the measured one, or a reader looking for a
        // column by name would find two.
        EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), rows[0][0]), 1) << "no name twice";
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r][0], c.values[r - 1]) << c.sweep;
            // The value is taken from the printed table and not from the list above, so it is the
            // text itself that must reproduce the row.
            const Outcome single = Run({"--potential", "barrier", "--steps", "300", c.option,
                                        rows[r][0], "--series", "-", "--every", "300"});
            EXPECT_TRUE(RowIsTheSeriesEnd(rows[0], rows[r], CsvRows(single.out))) << c.sweep;
        }
    }
}

// --time runs to the first array at or beyond T, on each value's own clock: a sweep's rows all
// end at T however their time steps differ, and each is its single run with --time. With
// --steps, rows that end at different times say so.
TEST_F(BatchCommandTest, TimeRunsEveryValueToTheSameTime)
{
    const double time = 2e-5;
    // Four values, 0.5, 1, 1.5 and 2, whose time steps differ because the step shrinks with the
    // barrier from 1 on.
    const Outcome sweep = Run({"--potential", "barrier", "--points", "2000", "--time", "2e-5",
                               "--sweep", "strength=0.5:2:0.5"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto rows = CsvRows(sweep.out);
    ASSERT_EQ(rows.size(), 5u);
    // The place of the time among a sweep's columns, checked against the header before it is used.
    const std::size_t tColumn = 9;
    ASSERT_EQ(rows[0][tColumn], "t");
    std::set<std::string> stepCounts;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The interval is longer than the run, so the series holds the header, the start and the
        // last step.
        const Outcome single = Run({"--potential", "barrier", "--points", "2000", "--strength",
                                    rows[r][0], "--time", "2e-5", "--series", "-", "--every",
                                    "1000000"});
        const auto series = CsvRows(single.out);
        ASSERT_EQ(series.size(), 3u) << "the start and the last step";
        EXPECT_EQ(series[2][0], rows[r][1]) << "the same steps";
        EXPECT_EQ(series[2][1], rows[r][tColumn]) << "the same time";
        // The fewest steps n with (1 + n) dt >= T, dt from the step table's J = 2000 row,
        // divided by V from V = 1 on.
        const double v = std::stod(rows[r][0]);
        // For V = 1 the step is 6e-8 and 2e-5 / 6e-8 is 333.3, so 1 + n = 334 and n = 333. For V =
        // 2 it is 3e-8, and n = 666.
        const double dt = (v * 10.0 < 10.0 ? 1.2e-7 : 1.2e-7 / ((v * 10.0) / 10.0)) * 0.5;
        const double n = std::stod(rows[r][1]);
        EXPECT_EQ(std::stod(rows[r][tColumn]), (1.0 + n) * dt);
        EXPECT_GE((1.0 + n) * dt, time);
        // One step fewer must fall short of the time, so the count is the smallest that reaches it
        // and not just one that does.
        EXPECT_LT((1.0 + (n - 1.0)) * dt, time);
        stepCounts.insert(rows[r][1]);
    }
    EXPECT_EQ(stepCounts.size(), 3u) << "V = 0.5 and 1 share dt; 1.5 and 2 have their own";
    EXPECT_EQ(sweep.err.find("differ"), std::string::npos);

    // With a fixed count the same four values end at different times. The run still succeeds, but
    // the warning points to the option that would make the rows comparable.
    const Outcome steps = Run({"--potential", "barrier", "--points", "2000", "--steps", "100",
                               "--sweep", "strength=0.5:2:0.5"});
    ASSERT_EQ(steps.status, 0) << steps.err;
    EXPECT_NE(steps.err.find("time steps differ"), std::string::npos) << steps.err;
    EXPECT_NE(steps.err.find("--time T"), std::string::npos) << steps.err;
}

// --time auto ends once the layers hold all but 1e-4 of the packet, with the final state in
// the series; T, R and absorbed are columns with layers and empty without.
TEST_F(BatchCommandTest, TimeAutoRunsUntilThePacketHasLeft)
{
    // The interval of 4000 steps is unrelated to where the run will stop, so the last row shows
    // whether the final state is added.
    const Outcome automatic = Run({"--potential", "barrier", "--points", "2000", "--absorb",
                                   "0.1", "--strength", "1", "--time", "auto", "--series", "-",
                                   "--every", "4000"});
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_EQ(automatic.err, "");
    const auto rows = CsvRows(automatic.out);
    ASSERT_EQ(rows[0].size(), 12u);
    const auto& last = rows.back();
    // If the stop fell on a multiple of the interval, the row would have been there anyway and the
    // check would say nothing.
    ASSERT_NE(std::stoll(last[0]) % 4000, 0) << "ended between two rows, and said so";
    const double transmitted = std::stod(last[9]);
    const double reflected = std::stod(last[10]);
    const double absorbed = std::stod(last[11]);
    EXPECT_GT(transmitted, 0.1);
    EXPECT_LT(transmitted, 0.2);
    EXPECT_GT(absorbed, 0.999) << "the rest is still in the layers, on its way out";
    // Without loss the two shares add up to 1; what may be missing is the 1e-4 at which the run
    // stops.
    EXPECT_NEAR(transmitted + reflected, 1.0, 1e-4);

    const Outcome plain = Run({"--potential", "barrier", "--steps", "10", "--series", "-"});
    std::istringstream lines(plain.out);
    std::string line;
    std::getline(lines, line);  // the header
    int count = 0;
    // The raw line is looked at, as splitting it into cells would lose the last empty field. The
    // loop also counts the rows, the start and step 10.
    for (; std::getline(lines, line); ++count)
        EXPECT_EQ(line.substr(line.size() - 3), ",,,") << "three empty fields at the end";
    EXPECT_EQ(count, 2);
}

// --theory adds the plane-wave transmission of the run's own potential beside T, the same in
// every row; a potential that is no scatterer gets empty fields and a message why.
TEST_F(BatchCommandTest, TheoryStandsBesideTheSimulatedTransmission)
{
    const Outcome sweep = Run({"--potential", "barrier", "--points", "2000", "--absorb", "0.1",
                               "--time", "auto", "--theory", "--sweep", "strength=0.8:1.2:0.4"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto rows = CsvRows(sweep.out);
    ASSERT_EQ(rows[0].size(), 15u);
    EXPECT_EQ(rows[0][13], "T_grid");
    EXPECT_EQ(rows[0][14], "T_continuum");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const double simulated = std::stod(rows[r][10]);
        EXPECT_NEAR(simulated, std::stod(rows[r][13]), 2e-5) << rows[r][0];
        // At J = 2000 (k dx = 0.28) the lattice's dispersion is some per cent.
        EXPECT_NEAR(std::stod(rows[r][14]), simulated, 0.1 * simulated) << rows[r][0];
    }

    const Outcome series = Run({"--potential", "oscillator", "--steps", "20", "--every", "10",
                                "--series", "-", "--theory"});
    ASSERT_EQ(series.status, 0) << series.err;
    EXPECT_NE(series.err.find("no scatterer"), std::string::npos) << series.err;
    EXPECT_NE(series.out.find(",,,,,\n"), std::string::npos) << "T, R, absorbed and the theory empty";

    // In a teaching picture's caption: T_grid, rounded as the measured T beside it.
    const std::string svg = (directory.Path() / "caption.svg").string();
    const std::vector<std::string> picture = {"--potential", "barrier", "--points", "2000",
                                              "--absorb", "0.1", "--steps", "3000", "--png",
                                              svg, "--view", "teaching"};
    std::vector<std::string> withTheory = picture;
    withTheory.insert(withTheory.end(), {"--theory", "--series", "-"});
    const Outcome theory = Run(withTheory);
    ASSERT_EQ(theory.status, 0) << theory.err;
    const std::vector<std::vector<std::string>> seriesRows = CsvRows(theory.out);
    ASSERT_EQ(seriesRows.front()[12], "T_grid");
    char expected[64];
    std::snprintf(expected, sizeof expected, "T (teoria siatki) = %.1f %%",
                  100.0 * std::stod(seriesRows.back()[12]));
    EXPECT_NE(ReadWhole(svg).find(expected), std::string::npos) << expected;
    ASSERT_EQ(Run(picture).status, 0);
    EXPECT_EQ(ReadWhole(svg).find("teoria"), std::string::npos) << "only when asked";
}

// --plot draws the sweep or the series as PNG, SVG or PDF by the extension, through the same
// temporary-file rule as every output.
TEST_F(BatchCommandTest, PlotsASweepOrASeriesInTheFormatOfItsExtension)
{
    struct Case
    {
        std::string file;
        std::vector<std::string> run;
        std::string start;  // the file's first bytes
    };
    const std::vector<std::string> sweep = {"--potential", "barrier", "--points", "1000",
                                            "--absorb", "0.1", "--steps", "3000", "--theory",
                                            "--sweep", "strength=0.5:1.5:0.5"};
    const std::vector<std::string> series = {"--potential", "barrier", "--points", "1000",
                                             "--absorb", "0.1", "--steps", "3000", "--every",
                                             "500", "--series", "-"};
    // The first bytes tell the format: the PNG signature, the XML declaration of an SVG, or the
    // mark of a PDF. One extension is in capitals, as for the pictures.
    const std::vector<Case> cases = {
        {"sweep.png", sweep, "\x89PNG"}, {"sweep.SVG", sweep, "<?xml"},
        {"series.pdf", series, "%PDF"}, {"series.png", series, "\x89PNG"}};
    for (const Case& c : cases) {
        const std::string path = (directory.Path() / c.file).string();
        std::vector<std::string> arguments = c.run;
        arguments.insert(arguments.end(), {"--plot", path});
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << c.file << ": " << outcome.err;
        // The program draws without a desktop session, and the library's remarks about that are
        // not for the user.
        EXPECT_EQ(outcome.err.find("QStandardPaths"), std::string::npos) << "Qt's notes stay quiet";
        const std::string written = ReadWhole(path);
        EXPECT_EQ(written.substr(0, c.start.size()), c.start) << c.file;
        if (c.start == "\x89PNG") {
            EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(1200, 800));
        }
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"series.pdf", "series.png", "sweep.SVG", "sweep.png"}));

    // A plot that cannot be written: status 1, and the table's old file as it was.
    const std::string table = directory.Write("table.csv", "old\n");
    // The plot is to go into a folder that does not exist. The table beside it could be written,
    // but must not be replaced when another output of the same run fails.
    std::vector<std::string> failing = sweep;
    failing.insert(failing.end(), {"--csv", table, "--plot",
                                   (directory.Path() / "missing" / "p.png").string()});
    const Outcome failed = Run(failing);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("p.png"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadWhole(table), "old\n");
}

// "-" is standard output for every output, binary for pictures, so that --png - | display
// works: the bytes are the file's.
TEST_F(BatchCommandTest, PicturesGoToStandardOutputAsTheirFilesWould)
{
    const std::string png = (directory.Path() / "frame.png").string();
    const std::string gif = (directory.Path() / "run.gif").string();
    const std::vector<std::string> run = {"--potential", "barrier", "--steps", "40", "--size",
                                          "64x48"};
    for (const auto& [option, path] : {std::pair{"--png", png}, std::pair{"--gif", gif}}) {
        // The two runs differ in the target alone: a path, or "-".
        std::vector<std::string> toFile = run;
        toFile.insert(toFile.end(), {option, path, "--every", "20"});
        std::vector<std::string> toOutput = run;
        toOutput.insert(toOutput.end(), {option, "-", "--every", "20"});
        // --every needs a series or an animation and would be refused with a picture alone, so its
        // two arguments are taken off again.
        if (std::string(option) == "--png") {
            toFile.resize(toFile.size() - 2);
            toOutput.resize(toOutput.size() - 2);
        }
        ASSERT_EQ(Run(toFile).status, 0) << option;
        const Outcome piped = Run(toOutput);
        ASSERT_EQ(piped.status, 0) << option << ": " << piped.err;
        // Equal byte for byte, which also shows that no message or progress was mixed into
        // standard output.
        EXPECT_EQ(piped.out, ReadWhole(path)) << option;
    }
    EXPECT_EQ(Run({"--help"}).out.substr(0, 29), "Usage: tavon-batch [options]\n");
}

// Two ways a shell ends a write: a file-size limit (ulimit -f), and a reader that closes the
// pipe (| head -1). Neither may leave a temporary file behind or replace an old one; the limit
// is a write failure (status 1, the reason), the closed pipe an interruption (SIGPIPE).
TEST_F(BatchCommandTest, AFileSizeLimitOrAClosedPipeLeavesNoTemporaryFile)
{
    const std::string big = (directory.Path() / "big.csv").string();
    directory.Write("big.csv", "old\n");
    RunEnvironment limited;
    limited.fileSizeLimit = 4096;
    // The signal keeps its default action, which ends a process. The program therefore has to deal
    // with it itself to come to an ordinary status of 1; otherwise Run would report a signal.
    limited.fileSizeSignal = true;
    const Outcome outcome =
        Run({"--potential", "barrier", "--points", "5000", "--csv", big}, limited);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadWhole(big), "old\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"big.csv"}));

    // head leaves after one line while the run still has most of its 500000 steps to go, so the
    // program meets the closed pipe in the middle. The status is written to a file, as the
    // pipeline's own is that of head.
    const std::string command =
        "cd '" + directory.Path().string() + "' && bash -c '\"" TAVON_BATCH_PATH "\" "
        "--potential barrier --points 2000 --steps 500000 --every 100 --series - --gif g.gif "
        "--csv c.csv --png p.png 2>/dev/null | head -1 >/dev/null; "
        "echo ${PIPESTATUS[0]} > status'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Besides the status only the old file may be there: the animation, the table and the picture
    // were never put in place.
    EXPECT_EQ(ReadWhole((directory.Path() / "status").string()), "141\n") << "ended by SIGPIPE";
    EXPECT_EQ(Files(), (std::set<std::string>{"big.csv", "status"}));
}

// The last step is always in the output, also between two multiples of --every, and the
// animation plays at the asked rate on average: its delays in hundredths add up.
TEST_F(BatchCommandTest, SeriesAndAnimationEndWithTheLastStepAtTheAskedRate)
{
    // 9000 is no multiple of 2000, so the last row is an extra one, 1000 steps after the one
    // before.
    const Outcome series = Run({"--potential", "barrier", "--steps", "9000", "--every", "2000",
                                "--series", "-"});
    ASSERT_EQ(series.status, 0) << series.err;
    const auto rows = CsvRows(series.out);
    std::vector<std::string> steps;
    for (std::size_t r = 1; r < rows.size(); ++r)
        steps.push_back(rows[r][0]);
    EXPECT_EQ(steps, (std::vector<std::string>{"0", "2000", "4000", "6000", "8000", "9000"}));
    // The same state reached with another interval must print the same row, so the reading in
    // between has not disturbed the run.
    const Outcome whole = Run({"--potential", "barrier", "--steps", "9000", "--series", "-",
                               "--every", "9000"});
    EXPECT_EQ(CsvRows(whole.out).back(), rows.back()) << "the last row is the state at 9000";

    const std::string gif = (directory.Path() / "twelve.gif").string();
    // 250 is no multiple of 20 either: the frames of 0 to 240 are 13 and the last step makes 14.
    const Outcome animation = Run({"--potential", "barrier", "--steps", "250", "--every", "20",
                                   "--gif", gif, "--fps", "12", "--size", "64x48"});
    ASSERT_EQ(animation.status, 0) << animation.err;
    QImageReader reader(QString::fromStdString(gif));
    std::vector<int> delays;
    while (reader.canRead() && !reader.read().isNull())
        delays.push_back(reader.nextImageDelay());
    ASSERT_EQ(delays.size(), 14u) << "steps 0, 20, ..., 240 and 250";
    // Twelve frames at 12 per second last 1000 ms. A GIF counts in hundredths and 100 / 12 is
    // 8.33, so the delays mix 8 and 9: eight of 8 and four of 9 make 64 + 36 = 100.
    EXPECT_EQ(std::accumulate(delays.begin(), delays.begin() + 12, 0), 1000);
    EXPECT_EQ(*std::min_element(delays.begin(), delays.end()), 80);
    EXPECT_EQ(*std::max_element(delays.begin(), delays.end()), 90);
}

// A sweep's rows are the single runs' results to the last bit, for any number of threads,
// and the shards' rows together are the whole table.
TEST_F(BatchCommandTest, SweepRowsAreTheSingleRunsForAnyNumberOfThreadsAndShards)
{
    // Five values for one or two threads, so with two the runs can finish in another order than
    // they are listed.
    const std::vector<std::string> sweep = {"--potential", "barrier", "--points", "600",
                                            "--steps", "400", "--sweep", "strength=0.2:1.2:0.25"};
    std::vector<std::string> one = sweep;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> two = sweep;
    two.insert(two.end(), {"--jobs", "2"});
    const Outcome serial = Run(one);
    const Outcome parallel = Run(two);
    ASSERT_EQ(serial.status, 0) << serial.err;
    // The whole text is equal, the order of the rows included.
    EXPECT_EQ(parallel.out, serial.out);
    const auto rows = CsvRows(serial.out);
    ASSERT_EQ(rows.size(), 6u);  // 0.2, 0.45, 0.7, 0.95, 1.2
    EXPECT_EQ(rows[0][0], "strength");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Outcome single = Run({"--potential", "barrier", "--points", "600", "--strength",
                                    rows[r][0], "--steps", "400", "--series", "-", "--every", "400"});
        EXPECT_EQ(rows[r][1], "400");
        EXPECT_TRUE(RowIsTheSeriesEnd(rows[0], rows[r], CsvRows(single.out)));
    }

    std::string merged;
    // Each shard prints the header again, so it is cut off before the rows are put together.
    for (const char* shard : {"1/2", "2/2"}) {
        std::vector<std::string> part = sweep;
        part.insert(part.end(), {"--shard", shard});
        const Outcome outcome = Run(part);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        merged += outcome.out.substr(outcome.out.find('\n') + 1);
    }
    auto mergedRows = CsvRows(merged);
    // Which shard takes which value is not assumed here: the rows are sorted by value and must
    // then be the whole table, none missing and none twice.
    std::sort(mergedRows.begin(), mergedRows.end(),
              [](const auto& a, const auto& b) { return std::stod(a[0]) < std::stod(b[0]); });
    mergedRows.insert(mergedRows.begin(), rows[0]);
    EXPECT_EQ(mergedRows, rows);
}

// With --time auto as well, each row is the single run's last series row, whatever --every:
// the stop is looked for at step counts of the set-up alone.
TEST_F(BatchCommandTest, TimeAutoRowsAreTheSeriesEndForAnyEvery)
{
    const Outcome sweep = Run({"--potential", "barrier", "--points", "2000", "--absorb", "0.1",
                               "--time", "auto", "--sweep", "strength=0.8:1.2:0.4"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto rows = CsvRows(sweep.out);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // 777 does not divide the usual round counts and 1 looks at each step, so a stop that
        // depended on when rows are written would show.
        for (const char* every : {"1", "100", "777"}) {
            const Outcome single =
                Run({"--potential", "barrier", "--points", "2000", "--absorb", "0.1", "--strength",
                     rows[r][0], "--time", "auto", "--series", "-", "--every", every});
            ASSERT_EQ(single.status, 0) << single.err;
            EXPECT_TRUE(RowIsTheSeriesEnd(rows[0], rows[r], CsvRows(single.out))) << every;
        }
    }
}

// A sweep says each kind of warning once, naming every value it applies to; a row that
// diverged is never left unexplained.
TEST_F(BatchCommandTest, SweepWarningsNameTheirValues)
{
    // Counts how often a word occurs, to tell one joint warning from one for each value.
    const auto count = [](const std::string& text, const std::string& word) {
        std::size_t found = 0;
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++found;
        return found;
    };
    // The wave number grows with the root of the energy. At 2000 points k dx is 0.283 for energy 1
    // but 0.633 for 5 and 0.849 for 9, and the warning begins at about 0.5.
    const Outcome energies = Run({"--potential", "barrier", "--points", "2000", "--steps", "10",
                                  "--sweep", "energy=1:9:4"});
    ASSERT_EQ(energies.status, 0) << energies.err;
    EXPECT_NE(energies.err.find("for energy = 5, 9: the grid is coarse"), std::string::npos)
        << energies.err;
    EXPECT_EQ(count(energies.err, "coarse"), 1u) << energies.err;

    // 1100 points give k dx = 0.515 and are still named, while 1200 give 0.472 and are not.
    const Outcome grids = Run({"--potential", "barrier", "--steps", "10", "--sweep",
                               "points=400:1200:100"});
    ASSERT_EQ(grids.status, 0) << grids.err;
    EXPECT_NE(grids.err.find("for points = 400, 500, 600, 700, 800, 900, 1000, 1100: the grid is "
                             "coarse"),
              std::string::npos)
        << grids.err;

    // With 1000 values 4/dx^2 is 4e6, so the bound is at most 2.5e-7 and the default step of
    // 7.3e-07 exceeds it. Both swept values diverge and both warnings have to list them.
    const std::string pot = directory.Write("steep.pot", CountingNumerals(1000));
    const Outcome diverging = Run({"--potential", "file", "--file", pot, "--steps", "3000",
                                   "--sweep", "start=0.3:0.4:0.1"});
    ASSERT_EQ(diverging.status, 0) << diverging.err;
    EXPECT_NE(diverging.out.find("nan"), std::string::npos) << diverging.out;
    EXPECT_NE(diverging.err.find("for start = 0.3, 0.4: the run has diverged"), std::string::npos)
        << diverging.err;
    EXPECT_NE(diverging.err.find("for start = 0.3, 0.4: the time step"), std::string::npos)
        << diverging.err;
}

// The animation: a frame every N steps, at the picture's size, each the picture --png draws.
TEST_F(BatchCommandTest, AnimationHasTheFramesThePictureWouldHave)
{
    // The first frame of the animation is compared with a picture of the start, drawn by a second
    // run without steps.
    const std::string gif = (directory.Path() / "run.gif").string();
    const std::string png = (directory.Path() / "start.png").string();
    const Outcome outcome = Run({"--potential", "barrier", "--absorb", "0.1", "--steps", "600",
                                 "--every", "200", "--gif", gif, "--fps", "10", "--size", "320x200"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(Run({"--potential", "barrier", "--absorb", "0.1", "--png", png, "--size", "320x200"}).status, 0);
    QImageReader reader(QString::fromStdString(gif));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.imageCount(), 4);  // steps 0, 200, 400, 600
    EXPECT_EQ(reader.size(), QSize(320, 200));
    // Ten frames a second are 100 ms each, which hundredths of a second hold exactly.
    EXPECT_EQ(reader.nextImageDelay(), 100);
    const QImage first = reader.read().convertToFormat(QImage::Format_RGB32);
    // Compared exactly, unlike the teaching view's frames: here the palette has to hold the
    // picture's colours as they are.
    EXPECT_EQ(first, QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
    // The first frame has been read above. Counting by decoding shows that each frame can be read,
    // which the count in the reader does not.
    int frames = 1;
    while (reader.canRead() && !reader.read().isNull())
        ++frames;
    EXPECT_EQ(frames, 4);
}

// With energy above 1 and fewer than about 12 points per wavelength, the run says so and
// names the J that would do.
TEST_F(BatchCommandTest, ACoarseGridIsNamed)
{
    // k is 566 for energy 1, so 1000 points give 0.566. The advice follows from the limit of 0.5:
    // 566 / 0.5 = 1132.
    const Outcome coarse = Run({"--potential", "barrier", "--points", "1000", "--report"});
    EXPECT_NE(coarse.err.find("k dx = 0.566"), std::string::npos) << coarse.err;
    EXPECT_NE(coarse.err.find("--points 1132 or more"), std::string::npos) << coarse.err;
    const Outcome fine = Run({"--potential", "barrier", "--points", "1200", "--report"});
    EXPECT_EQ(fine.err.find("coarse"), std::string::npos) << fine.err;
    // At energy 100 k is ten times as large and 11320 points would be needed, more than the 5000
    // allowed, so no number may be recommended.
    const Outcome hopeless = Run({"--potential", "barrier", "--points", "5000", "--energy", "100", "--report"});
    EXPECT_NE(hopeless.err.find("no --points up to 5000"), std::string::npos) << hopeless.err;
}

// The report's labels and the file messages are Polish, the program's own language, unless
// the user's preferred language is English under a locale other than C.
TEST_F(BatchCommandTest, SpeaksEnglishOnlyWhenTheUserPrefersIt)
{
    const std::string few = (directory.Path() / "few.pot").string();
    std::ofstream(few) << "1 2 3\n";
    struct Case
    {
        std::string locale;                  // LC_ALL; empty: unset
        std::vector<std::string> variables;  // LANGUAGE, LC_MESSAGES, LANG
        bool english;
    };
    // Setting a variable to nothing replaces whatever the test's own environment holds, so the
    // result does not depend on the machine's language.
    const std::vector<std::string> none = {"LANGUAGE=", "LC_MESSAGES=", "LANG="};
    // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE goes before them all, except
    // under the C locale, where it is ignored. German gives Polish too, as the program speaks just
    // two languages.
    const std::vector<Case> cases = {
        {"C", {"LANGUAGE=en", "LC_MESSAGES=", "LANG="}, false},
        {"", {"LANGUAGE=", "LC_MESSAGES=", "LANG=C"}, false},
        {"", none, false},
        {"", {"LANGUAGE=", "LC_MESSAGES=", "LANG=pl_PL.UTF-8"}, false},
        {"", {"LANGUAGE=en_GB:en", "LC_MESSAGES=", "LANG=en_GB.UTF-8"}, true},
        {"", {"LANGUAGE=en", "LC_MESSAGES=", "LANG=pl_PL.UTF-8"}, true},
        {"", {"LANGUAGE=", "LC_MESSAGES=pl_PL.UTF-8", "LANG=en_US.UTF-8"}, false},
        {"pl_PL.UTF-8", {"LANGUAGE=", "LC_MESSAGES=", "LANG=en_US.UTF-8"}, false},
        {"", {"LANGUAGE=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, false},
    };
    for (const Case& c : cases) {
        RunEnvironment environment;
        environment.locale = c.locale;
        environment.variables = c.variables;
        const Outcome report = Run({"--potential", "oscillator", "--steps", "1", "--report"}, environment);
        const Outcome file = Run({"--potential", "file", "--file", few, "--report"}, environment);
        // The report goes to standard output and the file message to standard error, and one
        // decision has to govern both.
        const std::string label = c.english ? "Sum of |ψ|² over the first half of the box:"
                                            : "Suma kwadratu modułu funkcji falowej w pierwszej "
                                              "połowie pudełka:";
        const std::string message = c.english ? "At least 300 numbers must be entered: "
                                              : "Należy wprowadzic przynajmniej 300 liczb: ";
        EXPECT_EQ(report.out.rfind(label, 0), 0u) << "LC_ALL=" << c.locale << " " << c.variables[0]
                                                  << " " << c.variables[2] << "\n" << report.out;
        EXPECT_NE(file.err.find("tavon-batch: " + message + few + " holds 3"), std::string::npos)
            << "LC_ALL=" << c.locale << " " << c.variables[0] << "\n" << file.err;
        EXPECT_EQ(file.status, 1);
    }
}

// CSV rows as numbers, the header apart.
std::vector<std::vector<double>> CsvRows(const std::string& text, std::string& header)
{
    std::istringstream lines(text);
    std::getline(lines, header);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(lines, line)) {
        // Each cell must be a number, as stod throws on an empty one; tables with empty columns go
        // through the other overload.
        std::vector<double> row;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// The oscillator's ladder hbar omega (n + 1/2), omega = sqrt(2 K 320356), and its states: the
// ground state has no node, the n-th state n of them.
TEST_F(BatchCommandTest, LevelsAndStatesOfTheGrid)
{
    const std::string states = (directory.Path() / "states.csv").string();
    // The levels go to standard output and the states to a file, since one stream holds one table.
    const Outcome outcome = Run({"--potential", "oscillator", "--points", "2000", "--levels", "5",
                                 "--states", "3", states});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::string header;
    const auto levels = CsvRows(outcome.out, header);
    EXPECT_EQ(header, "n,energy");
    ASSERT_EQ(levels.size(), 5u);
    // In energy units omega is 2531.2 / 320356 = 0.0079, so the lowest level is expected at about
    // 0.00395 and the next ones 0.0079 apart.
    const double omega = std::sqrt(2.0 * 10.0 * 320356.0) / 320356.0;  // energy units
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(levels[n][0], n);
        EXPECT_NEAR(levels[n][1], omega * (n + 0.5), 1e-3 * omega * (n + 0.5)) << n;
    }
    const auto samples = CsvRows(ReadWhole(states), header);
    EXPECT_EQ(header, "i,x,psi_0,psi_1,psi_2");
    ASSERT_EQ(samples.size(), 2000u);
    // Checks each state by its norm and by its nodes; the states printed in a wrong order would
    // fail on the second.
    for (int n = 0; n < 3; ++n) {
        double norm = 0.0;
        int nodes = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The columns of the states follow the point's number and its position.
            const double value = samples[i][2 + n];
            norm += value * value;
            // A sign change between two samples that matter (the tails hold tiny wiggles).
            if (i > 0 && value * samples[i - 1][2 + n] < 0.0 && std::fabs(value) > 1e-6)
                ++nodes;
        }
        EXPECT_NEAR(norm, 1.0, 1e-12) << n;
        EXPECT_EQ(nodes, n);
    }
    // The position is i / J, so point 1000 of 2000 lies in the middle of the box.
    EXPECT_EQ(samples[1000][1], 0.5);
}

// Levels and states alone make no step: a file's default time step, above its stability bound
// at 1000 values, draws no warning then, and does as soon as a step is run.
TEST_F(BatchCommandTest, LevelsAloneDrawNoStabilityWarning)
{
    // The default step of 7.3e-07 exceeds the bound of at most 2.5e-7 for 1000 values, so the
    // warning is due as soon as the step is used.
    const std::string pot = directory.Write("flat.pot", CountingNumerals(1000));
    const std::string states = (directory.Path() / "states.csv").string();
    const Outcome levels = Run({"--potential", "file", "--file", pot, "--levels", "3",
                                "--states", "2", states});
    ASSERT_EQ(levels.status, 0) << levels.err;
    EXPECT_EQ(levels.err.find("stability bound"), std::string::npos) << levels.err;
    // The same file and levels with steps added: this shows that the silence above came from the
    // missing steps and not from a harmless potential.
    const Outcome run = Run({"--potential", "file", "--file", pot, "--levels", "3", "--steps",
                             "10", "--series", states});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("stability bound"), std::string::npos) << run.err;
}

// A potential beyond the scheme's units has no levels: said, status 1, nothing written and no
// temporary file left (it once aborted); a wall just below that limit has its right levels.
TEST_F(BatchCommandTest, LevelsOfAnUnboundedWallAreRefusedNotAborted)
{
    // A box of 1000 samples with a wall on 400 to 599, which leaves 800 points free.
    const auto wall = [](const char* height) {
        std::string text;
        for (int i = 0; i < 1000; ++i)
            text += (i >= 400 && i < 600 ? std::string(height) : std::string("0")) + "\n";
        return text;
    };
    const std::string states = (directory.Path() / "states.csv").string();
    // In the scheme's units the height is multiplied by 320356: 1e304 becomes 3.2e309, beyond the
    // largest double of about 1.8e308, while the 1e300 used further down becomes 3.2e305 and stays
    // finite.
    const std::string huge = directory.Write("huge.pot", wall("1e304"));
    const Outcome refused = Run({"--potential", "file", "--file", huge, "--levels", "2",
                                 "--states", "2", states});
    EXPECT_EQ(refused.status, 1) << refused.err;
    // Point 400 is the first one of the wall, so the message leads the user to the place in the
    // file.
    EXPECT_NE(refused.err.find("not finite at point 400"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(Files(), (std::set<std::string>{"huge.pot"}));

    const std::string high = directory.Write("high.pot", wall("1e300"));
    const Outcome levels = Run({"--potential", "file", "--file", high, "--boundary", "periodic",
                                "--levels", "1"});
    ASSERT_EQ(levels.status, 0) << levels.err;
    std::string header;
    const auto rows = CsvRows(levels.out, header);
    ASSERT_EQ(rows.size(), 1u);
    // On the ring the free points on both sides of the seam join into one well of 800, shut in by
    // a wall that is practically infinite. The lowest level of such a grid is 4/dx^2 times the
    // squared sine of pi / (2 * 801), with 4/dx^2 = 4e6.
    const double s = std::sin(3.141592653589793 / (2.0 * 801));
    EXPECT_NEAR(rows[0][1], 4e6 * s * s / 320356.0, 1e-10 * rows[0][1]);
}

// A stationary state keeps its density; a superposition moves; the packet is the default.
TEST_F(BatchCommandTest, InitialStatesStandStillOrMove)
{
    const auto density = [&](const std::string& initial, const char* steps) {
        const Outcome outcome =
            Run({"--potential", "oscillator", "--initial", initial, "--steps", steps, "--csv", "-"});
        // An expectation, because googletest's assertions cannot be used in a function that
        // returns a value.
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::string header;
        std::vector<double> values;
        for (const auto& row : CsvRows(outcome.out, header))
            values.push_back(row[4]);
        return values;
    };
    for (const std::string initial : {"state:0", "state:5", "superposition:0,1"}) {
        const std::vector<double> start = density(initial, "0");
        const std::vector<double> later = density(initial, "3000");
        ASSERT_EQ(start.size(), later.size());
        const double peak = *std::max_element(start.begin(), start.end());
        // The largest change at a single point, which is measured against the peak of the density,
        // so the limits do not depend on its scale.
        double change = 0.0;
        for (std::size_t i = 0; i < start.size(); ++i)
            change = std::max(change, std::fabs(later[i] - start[i]));
        // Tells "state" from "superposition" by the second letter. A single state may change by
        // rounding alone, while two states of different energy beat against each other.
        if (initial[0] == 's' && initial[1] == 't')
            EXPECT_LT(change, 1e-9 * peak) << initial;
        else
            EXPECT_GT(change, 0.1 * peak) << initial << " sloshes";
    }
    // Naming the default start must not change a single byte of the table.
    const Outcome packet = Run({"--potential", "barrier", "--steps", "100", "--csv", "-"});
    const Outcome named =
        Run({"--potential", "barrier", "--steps", "100", "--csv", "-", "--initial", "packet"});
    EXPECT_EQ(packet.out, named.out);
}

// The levels a grid can have are its free points, so the limits follow from the ends: 400 points
// have 398 with fixed walls and 400 on the ring, and a file of 300 values has 298.
TEST_F(BatchCommandTest, LevelOptionsAreChecked)
{
    const std::string states = (directory.Path() / "states.csv").string();
    const std::string pot = directory.Write("flat.pot", CountingNumerals(300));
    // States are numbered from 0, so state:398 is the 399th and one too many for 398 levels, while
    // --levels 399 exceeds them as a count.
    const std::vector<BadOptionCase> cases = {
        {{"--potential", "oscillator", "--levels", "0"}, {"--levels", "0"}},
        {{"--potential", "oscillator", "--levels", "two"}, {"--levels", "two"}},
        {{"--potential", "oscillator", "--levels", "399"}, {"--levels", "399", "398"}},
        {{"--potential", "oscillator", "--boundary", "periodic", "--levels", "401"}, {"--levels", "400"}},
        {{"--potential", "file", "--file", pot, "--levels", "299"}, {"--levels", "298"}},
        {{"--potential", "oscillator", "--states", "3"}, {"--states", "N and PATH"}},
        {{"--potential", "oscillator", "--states", "0", states}, {"--states", "0"}},
        {{"--potential", "oscillator", "--states", "3", ""}, {"--states", "PATH"}},
        {{"--potential", "oscillator", "--states", "500", states}, {"--states", "398"}},
        {{"--potential", "oscillator", "--initial", "state:"}, {"--initial", "state:n"}},
        {{"--potential", "oscillator", "--initial", "superposition:1,1"}, {"--initial", "superposition:n,m"}},
        {{"--potential", "oscillator", "--initial", "state:398"}, {"--initial", "398"}},
        {{"--potential", "oscillator", "--initial", "superposition:0,400"}, {"--initial", "398"}},
        {{"--potential", "oscillator", "--levels", "3", "--csv", "-"}, {"--levels", "--csv"}},
        {{"--potential", "oscillator", "--levels", "3", "--states", "2", "-"}, {"--levels", "--states"}},
        {{"--potential", "oscillator", "--levels", "3", "--sweep", "strength=1:2:1"}, {"--levels", "--sweep"}},
        {{"--potential", "oscillator", "--initial", "state:0", "--sweep", "strength=1:2:1"}, {"--initial", "--sweep"}},
        // Within the grid, beyond what is computed: 400 states of 5000 points, 270 on the ring.
        {{"--potential", "barrier", "--points", "5000", "--states", "401", states},
         {"--states", "401", "at most 400"}},
        {{"--potential", "barrier", "--points", "5000", "--boundary", "periodic", "--levels", "271"},
         {"--levels", "271", "at most 270"}},
        {{"--potential", "barrier", "--points", "5000", "--initial", "state:400"},
         {"--initial state:400", "at most 400"}},
    };
    for (const BadOptionCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // --levels and a sweep print a table of their own, so the report is added only where
        // neither is given. It would clash with them on standard output and the refusal could come
        // from that.
        if (std::find(arguments.begin(), arguments.end(), "--levels") == arguments.end() &&
            std::find(arguments.begin(), arguments.end(), "--sweep") == arguments.end())
            arguments.insert(arguments.end(), {"--report"});
        ExpectRefused(c, arguments, states);
    }
}

}  // namespace
