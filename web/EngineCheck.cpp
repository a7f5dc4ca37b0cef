// SPDX-License-Identifier: GPL-3.0-or-later
// The engine in WebAssembly, run under Node: sets up the experiment of a lesson file or of an
// experiment's text, runs it to its end and writes the state as CSV to standard output, the
// bytes `tavon-batch --lesson PATH --csv -` writes natively.
//
//   node tavon-engine-check.cjs lessons/01-tunnelling.tavon-lesson
//   node tavon-engine-check.cjs --kernels   (every leapfrog kernel of this build against the
//                                            straightforward loop, bit for bit)
#include "cli/StateCsv.h"
#include "lesson/LessonFile.h"
#include "schemes/ProgramSchemes.h"
#include "session/Session.h"
#include "sim/ExperimentText.h"
#include "sim/LeapfrogKernel.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <vector>
#include <iostream>
#include <memory>
#include <sstream>

namespace {


std::optional<Experiment> ExperimentOfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().rfind("tavon-experiment", 0) == 0) {
        const ExperimentReading reading = ReadExperiment(text.str(), ProgramSchemes());
        if (!reading.experiment)
            std::cerr << "tavon-engine-check: " << path << ": line " << reading.line << ": "
                      << reading.problem << '\n';
        return reading.experiment;
    }
    LessonReading reading = ReadLessonFile(path, ProgramSchemes());
    if (!reading.lesson) {
        std::cerr << "tavon-engine-check: " << path << ": " << LessonProblemText(reading) << '\n';
        return std::nullopt;
    }
    return reading.lesson->experiment;
}

// Each kernel's step, plain and damped, over ranges of every length and start and samples of
// every size (zeros of both signs, subnormals, infinities and NaN among them), against the
// straightforward loop's bits; the kernels' names, or the first that differs.
bool KernelsAgree()
{
    constexpr int kPoints = 64;
    std::mt19937_64 random(46);
    const double specials[] = {0.0,
                               -0.0,
                               5e-324,
                               -1e-310,
                               1e308,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    const auto sample = [&](int k) {
        return k % 17 == 0 ? specials[random() % std::size(specials)]
                           : std::ldexp(double(random() >> 11) / 9007199254740992.0 - 0.5,
                                        int(random() % 40) - 20);
    };
    std::vector<Amplitude> c(kPoints), p(kPoints);
    std::vector<double> v(kPoints), sb(2 * kPoints), a(2 * kPoints);
    for (int k = 0; k < kPoints; ++k) {
        c[k] = {sample(k), sample(k + 1)};
        p[k] = {sample(k + 2), sample(k + 3)};
        v[k] = sample(k + 4);
        sb[2 * k] = sb[2 * k + 1] = sample(k + 5);
        a[2 * k] = a[2 * k + 1] = sample(k + 6);
    }
    const auto same = [](const std::vector<Amplitude>& x, const std::vector<Amplitude>& y) {
        return std::memcmp(x.data(), y.data(), x.size() * sizeof(Amplitude)) == 0;
    };
    for (const NamedKernel& kernel : AvailableLeapfrogKernels()) {
        for (int begin = 1; begin < 8; ++begin) {
            for (int end = begin; end < kPoints - 1; ++end) {
                std::vector<Amplitude> expected(kPoints), got(kPoints);
                LeapfrogStraightforward(c.data(), p.data(), expected.data(), v.data(), 0.37, 1e-6,
                                        begin, end);
                kernel.kernel(c.data(), p.data(), got.data(), v.data(), 0.37, 1e-6, begin, end);
                std::vector<Amplitude> dampedExpected(kPoints), dampedGot(kPoints);
                DampedLeapfrogStraightforward(c.data(), p.data(), dampedExpected.data(), v.data(),
                                              0.37, 1e-6, begin, end, sb.data() + 2 * begin,
                                              a.data() + 2 * begin);
                kernel.damped(c.data(), p.data(), dampedGot.data(), v.data(), 0.37, 1e-6, begin,
                              end, sb.data() + 2 * begin, a.data() + 2 * begin);
                if (!same(expected, got) || !same(dampedExpected, dampedGot)) {
                    std::cout << kernel.name << " differs from " << begin << " to " << end << '\n';
                    return false;
                }
            }
        }
        std::cout << kernel.name << '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--kernels")
        return KernelsAgree() ? 0 : 1;
    if (argc != 2) {
        std::cerr << "usage: tavon-engine-check LESSON_OR_EXPERIMENT\n";
        return 2;
    }
    const std::optional<Experiment> experiment = ExperimentOfFile(argv[1]);
    if (!experiment)
        return 2;
    CSession session;
    session.SetUp(*experiment);
    if (session.StartFromTheInitialState()) {
        std::cerr << "tavon-engine-check: the grid has too few levels for the initial state\n";
        return 2;
    }
    session.RunTheExperiment();
    WriteStateCsv(std::cout, session.Simulation());
    return std::cout.flush() ? 0 : 1;
}
