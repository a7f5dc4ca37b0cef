// SPDX-License-Identifier: GPL-3.0-or-later
// The experiment as a value: its text reads back to the same bits, a bad text names its line,
// and an experiment set up from its text runs exactly as the request it came from.
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentText.h"
#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Takes experiments through their text and back, and checks what they set up when run. Experiments
// supplies valid values that are hard to write down, and ExpectSameExperiment decides with
// SameBits whether they came back unchanged. The malformed texts pass through the same
// ReadExperiment, which then yields a line and a problem in place of an experiment. The remaining
// tests build simulations or count steps, so that an experiment is also judged by its potential,
// its wave function and its length of run.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Equal, and equal to the bit where == cannot tell (the sign of a zero).
void ExpectSameExperiment(const Experiment& read, const Experiment& written)
{
    EXPECT_TRUE(read == written) << ExperimentText(read);
    // The loop below indexes both vectors by the size of one, so unequal sizes have to stop here.
    // The assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(read.samples.size(), written.samples.size());
    for (std::size_t i = 0; i < read.samples.size(); ++i)
        EXPECT_TRUE(SameBits(read.samples[i], written.samples[i])) << "sample " << i;
    EXPECT_TRUE(SameBits(read.strength, written.strength));
    EXPECT_TRUE(SameBits(read.physics.energy, written.physics.energy));
    // The weights are complex and are compared part by part and in their order, so terms that came
    // back sorted would fail.
    ASSERT_EQ(read.initial.terms.size(), written.initial.terms.size());
    for (std::size_t k = 0; k < read.initial.terms.size(); ++k) {
        EXPECT_TRUE(SameBits(read.initial.terms[k].weight.real(), written.initial.terms[k].weight.real())) << k;
        EXPECT_TRUE(SameBits(read.initial.terms[k].weight.imag(), written.initial.terms[k].weight.imag())) << k;
    }
}

// Values whose shortest decimals are long, and the extremes of a double.
std::vector<double> AwkwardSamples(int count)
{
    // Among them are the smallest subnormal, the smallest normal and the largest finite double.
    // 1e23 has no exact double and lies almost halfway between two of them, which shows up
    // careless rounding in a reader or writer.
    const double awkward[] = {0.1, -0.0, 1.0 / 3.0, std::numbers::pi, 5e-324, 2.2250738585072014e-308,
                              1.7976931348623157e308, -123456.789e-7, 0.30000000000000004, 1e23};
    std::vector<double> samples(static_cast<std::size_t>(count));
    // The values repeat every 10 samples and the sign turns every 7. As 10 and 7 share no factor,
    // 70 samples hold each value with both signs: 0.1 at i = 0 and -0.1 at i = 10. The product
    // with 1 or -1 is exact, so no bits are lost here.
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] =
            awkward[i % std::size(awkward)] * (i % 7 == 3 ? -1.0 : 1.0);
    return samples;
}

// The set for the round trip. An experiment added here must be valid as it stands, because the
// test asks ExperimentProblem before it writes the text.
std::vector<Experiment> Experiments()
{
    std::vector<Experiment> all;
    all.push_back(Experiment::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    Experiment barrier = Experiment::ForPreset(PresetKind::Barrier, 2000, 1.2, BoundaryPeriodic);
    // The sum is 0.8999999999999999, which a text with too few digits would bring back as 0.9.
    barrier.physics.energy = 0.7 + 0.2;  // not the decimal it looks like
    barrier.physics.width = 0.05;
    barrier.physics.start = 0.3;
    barrier.physics.direction = -1;
    barrier.physics.firstStep = FirstStep::Exact;
    barrier.physics.absorbingWidth = 0.1;
    // A run of automatic length is refused without absorbing layers, so the absorbing width set
    // above has to stay with it.
    barrier.length = {RunLength::Kind::Auto, 0, 0.0};
    all.push_back(barrier);
    Experiment weighted = Experiment::ForPreset(PresetKind::Oscillator, 500, 5.0, BoundaryFixed);
    weighted.initial.kind = InitialState::Kind::Weighted;
    // Each term is a level and its complex weight. The levels are out of order on purpose of the
    // comparison by position, and the negative zeros stand once in a real and once in an imaginary
    // part, where == would not notice a lost sign.
    weighted.initial.terms = {{0, {0.1, 0.0}},
                              {2, {0.0, -0.5}},
                              {5, {1e-300, 0.30000000000000004}},
                              {7, {-0.0, -3.0}},
                              {1, {0.7, -0.0}}};
    all.push_back(weighted);
    Experiment shaped = Experiment::ForPreset(PresetKind::Barrier, 1000, 2.0, BoundaryFixed);
    // Width first, then position: about 0.003 at 0.6, inside the ranges 0.001 to 0.2 and 0.1 to
    // 0.9 that the text accepts.
    shaped.barrier = {0.1 + 0.2 - 0.297, 0.6};  // a width that is no short decimal
    all.push_back(shaped);
    Experiment file = Experiment::ForSamples(PresetKind::File, AwkwardSamples(300), BoundaryFixed);
    file.timeStep = 7.3e-07;
    file.physics.start = 0.25;
    // The text is read line by line and its reader refuses raw control characters and bytes that
    // are not UTF-8, so this name survives only if the writer escapes them. When editing the
    // literal, note that a hex escape swallows every hex digit that follows it.
    file.potentialName = "lesson\\two\nlines é \xb1\x1b[2J.pot";  // a code-page byte, a control
    file.length = {RunLength::Kind::Time, 0, 0.01};
    all.push_back(file);
    Experiment drawn = Experiment::ForSamples(PresetKind::Drawn, AwkwardSamples(500), BoundaryPeriodic);
    // The higher level comes first, so a reader that put the two in order would be noticed.
    drawn.initial = {InitialState::Kind::Superposition, 3, 0};
    // The largest 64-bit count has no exact double: a count passed through one would become 2^63
    // and no longer fit.
    drawn.length = {RunLength::Kind::Steps, std::numeric_limits<std::int64_t>::max(), 0.0};
    all.push_back(drawn);
    return all;
}

TEST(ExperimentTextTest, ReadsBackToTheSameBits)
{
    for (const Experiment& experiment : Experiments()) {
        // The message dereferences the problem, which is sound because gtest evaluates the
        // streamed part only on failure, when there is a problem to show.
        ASSERT_FALSE(ExperimentProblem(experiment, ProgramSchemes())) << *ExperimentProblem(experiment, ProgramSchemes());
        const std::string text = ExperimentText(experiment);
        const ExperimentReading reading = ReadExperiment(text, ProgramSchemes());
        ASSERT_TRUE(reading.experiment) << reading.line << ": " << reading.problem << "\n" << text;
        ExpectSameExperiment(*reading.experiment, experiment);
        // Writing the read experiment again must give the same text, which also covers any written
        // field that the comparison above does not look at.
        EXPECT_EQ(ExperimentText(*reading.experiment), text);
    }
}

// A text written by hand names what differs from tavon-batch's defaults; Windows line ends
// and comments are read as well.
TEST(ExperimentTextTest, KeysLeftOutTakeTheDefaultsOfTavonBatch)
{
    // The text leaves out the number of points and the boundary. The 500 points and fixed ends
    // expected below are therefore what the reader has to fill in.
    const ExperimentReading reading =
        ReadExperiment("tavon-experiment 1\r\n# a lesson\r\npotential barrier\r\nstrength 1.2\r\n", ProgramSchemes());
    ASSERT_TRUE(reading.experiment) << reading.problem;
    Experiment expected = Experiment::ForPreset(PresetKind::Barrier, 500, 1.2, BoundaryFixed);
    EXPECT_TRUE(*reading.experiment == expected) << ExperimentText(*reading.experiment);
}

TEST(ExperimentTextTest, ABadTextNamesItsLineAndWhatIsWrong)
{
    const std::string head = "tavon-experiment 1\npotential oscillator\n";
    const std::string barrier = "tavon-experiment 1\npotential barrier\n";
    const struct Case
    {
        std::string text;
        int line;
        std::string problem;
    } cases[] = {
        {"", 1, "the text is empty"},
        {"potential barrier\n", 1, "does not start with \"tavon-experiment 1\""},
        {"tavon-experiment 2\npotential barrier\n", 1, "version 2 is newer than this program reads (1)"},
        {"tavon-experiment 1\n", 0, "potential is not given"},
        {"tavon-experiment 1\npotential well\n", 2, "no potential is named 'well'"},
        {head + "colour red\n", 3, "no key is named 'colour'"},
        {head + "points 400\npoints 500\n", 4, "points is given more than once"},
        {head + "strength 0,5\n", 3, "strength must be a number, not '0,5'"},
        {head + "strength nan\n", 3, "strength must be a number, not 'nan'"},
        {head + "strength 60\n", 3, "strength must be a number from 0 to 50, not 60"},
        {head + "points 299\n", 3, "points must be a whole number from 300 to 5000, not 299"},
        {head + "energy 0\n", 3, "energy must be a number above 0 and at most 100, not 0"},
        {head + "direction up\n", 3, "direction must be right or left, not 'up'"},
        {head + "initial superposition:1,1\n", 3, "initial must be packet, state:n or superposition:n,m"},
        {head + "method euler\n", 3, "method must be " + SchemeNames(ProgramSchemes()) + ", not 'euler'"},
        {head + "steps 10\ntime 0.01\n", 4, "time and steps both say how long to run"},
        {head + "time-step 1e-7\n", 3, "time-step applies to oscillator only with a method other than leapfrog"},
        {head + "time auto\n", 3, "time auto needs absorbing layers"},
        {head + "time 0.2\n", 3, "time must be a number above 0 and at most 0.1, not 0.2"},
        {head + "samples 3\n1\n2\n", 5, "the text ends 1 samples before the count given"},
        {head + "samples 1\nx\n", 4, "a sample must be a number, not 'x'"},
        {head + "samples 1\n1\n", 0, "oscillator takes no samples"},
        {"tavon-experiment 1\npotential file\ntime-step 1e-6\nsamples 1\n1\n", 4,
         "samples must be a whole number from 300 to 100000, not 1"},
        {head + "potential-name a\\b\n", 3, "potential-name has a backslash that escapes nothing"},
        {head + "potential-name a\\x4\n", 3, "potential-name has a backslash that escapes nothing"},
        {head + "potential-name pot\xb1.pot\n", 3, "potential-name is not UTF-8 text"},
        {head + "potential-name a\x1b]0;x\x07\n", 3, "potential-name is not UTF-8 text"},
        {head + "potential-name " + std::string(4097, 'x') + "\n", 3, "longer than 4096 bytes"},
        {head + "barrier-width 0.01\n", 3, "barrier-width applies to barrier only"},
        {barrier + "barrier-width 0.5\n", 3, "barrier-width must be a number from 0.001 to 0.2, not 0.5"},
        {head + "initial superposition:0:1,0:2\n", 3, "initial must be packet"},
        {head + "initial superposition:0:0,1:0\n", 3, "initial must be packet"},
        {head + "initial superposition:0:1,1:\n", 3, "initial must be packet"},
        {head + "initial superposition:0:i\n", 3, "initial must be packet"},
        {head + "initial superposition:0:1+i\n", 3, "initial must be packet"},
        {head + "initial superposition:0:1,1:0.5j\n", 3, "initial must be packet"},
        {barrier + "barrier-position 0.05\n", 3, "barrier-position must be a number from 0.1 to 0.9"},
        {barrier + "barrier-position 0.9\nbarrier-width 0.2\n", 3, "beyond the box's end"},
    };
    for (const Case& c : cases) {
        const ExperimentReading reading = ReadExperiment(c.text, ProgramSchemes());
        EXPECT_FALSE(reading.experiment) << c.text;
        EXPECT_EQ(reading.line, c.line) << c.text;
        // A case may quote just a part of the message, so it should quote enough to tell this
        // problem from others on the same line.
        EXPECT_NE(reading.problem.find(c.problem), std::string::npos)
            << c.text << "\nsaid: " << reading.problem;
    }
}

// The experiment's own copy of the samples sets up the same bits as the values it was made
// from, and keeps them after those are gone.
TEST(ExperimentTest, SetsUpAsTheRequestItCameFrom)
{
    std::vector<double> values(600);
    // Six points, 300 to 305, of height 1.3 on an otherwise flat grid of 600.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i >= 300 && i < 306 ? 1.3 : 0.0;
    PhysicsOptions physics;
    physics.absorbingWidth = 0.05;
    const SetUpRequest request =
        SetUpRequest::ForFile(values.data(), 600, 2e-7, 0.25, BoundaryFixed, physics);
    const ExperimentReading reading =
        ReadExperiment(ExperimentText(Experiment::FromRequest(request)), ProgramSchemes());
    ASSERT_TRUE(reading.experiment) << reading.problem;
    // The size stays the same, so the numbers are overwritten in place, and anything still
    // pointing into values would now see 99. The request was made from that pointer and must not
    // be used from here on.
    values.assign(values.size(), 99.0);  // the experiment owns its samples

    CSimulation fromRequest;
    // The same barrier built a second time, since values no longer holds it. This is the reference
    // the text's experiment is measured against.
    std::vector<double> kept(600);
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = i >= 300 && i < 306 ? 1.3 : 0.0;
    fromRequest.SetUp(SetUpRequest::ForFile(kept.data(), 600, 2e-7, 0.25, BoundaryFixed, physics));
    CSimulation fromText;
    fromText.SetUp(reading.experiment->Request());
    // Both runs take the same number of steps, so a difference in the potential, the time step or
    // the absorbing layers has 500 steps in which to reach the bits compared below.
    fromRequest.Steps(500);
    fromText.Steps(500);
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(SameBits(fromText.Psi()[i].re, fromRequest.Psi()[i].re)) << i;
        ASSERT_TRUE(SameBits(fromText.Psi()[i].im, fromRequest.Psi()[i].im)) << i;
    }
    EXPECT_EQ(fromText.Flow().right, fromRequest.Flow().right);
}

// A barrier of a chosen width and place covers the grid points nearest them, at least one;
// without them the preset's own J/100 points from J/2 on.
TEST(ExperimentTest, ABarrierLiesWhereItsShapeSays)
{
    // Returns the indices of the grid points with a potential other than zero, not their heights.
    // They are read from the simulation after its set-up, so what is checked is the barrier that a
    // run would meet.
    const auto heightAt = [](const Experiment& experiment) {
        CSimulation simulation;
        simulation.SetUp(experiment.Request());
        std::vector<int> points;
        for (int i = 0; i < simulation.Points(); ++i) {
            if (simulation.Potential()[i] != 0.0)
                points.push_back(i);
        }
        return points;
    };
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 1000, 1.5, BoundaryFixed);
    EXPECT_EQ(heightAt(experiment), (std::vector<int>{500, 501, 502, 503, 504, 505, 506, 507, 508, 509}));
    // On 1000 points the width 0.004 makes 4 points and the position 0.6 makes the first of them
    // 600: the position is the barrier's left end, not its middle.
    experiment.barrier = {0.004, 0.6};
    EXPECT_EQ(heightAt(experiment), (std::vector<int>{600, 601, 602, 603}));
    // On the 500 points set next, the position gives 0.3004 * 500 = 150.2, nearest to point 150,
    // and the width 0.001 * 500 = 0.5.
    experiment.barrier = {0.001, 0.3004};
    experiment.points = 500;  // half a point wide: still one
    EXPECT_EQ(heightAt(experiment), (std::vector<int>{150}));
}

// The steps of a run by time follow the scheme's clock: the leapfrog's present level after n
// steps is at (1 + n) dt.
TEST(ExperimentTest, StepsOfARunByTimeFollowTheSchemesClock)
{
    Experiment experiment = Experiment::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed);
    const double dt = experiment.TimeStep();
    // With the present level at (1 + n) dt, the time 10 dt is reached exactly at n = 9.
    experiment.length = {RunLength::Kind::Time, 0, 10.0 * dt};
    EXPECT_EQ(experiment.StepsOfTheRun(ProgramSchemes()), 9);
    // The next double above 10 dt is no longer reached by 9 steps, so the count goes up to 10.
    // Together the two cases leave no room for a rounding error in either direction.
    experiment.length = {RunLength::Kind::Time, 0, std::nextafter(10.0 * dt, 1.0)};
    EXPECT_EQ(experiment.StepsOfTheRun(ProgramSchemes()), 10);
    experiment.length = {RunLength::Kind::Steps, 1234, 0.0};
    EXPECT_EQ(experiment.StepsOfTheRun(ProgramSchemes()), 1234);
    // The length is still a plain count of 1234 steps, yet a scheme that the table does not hold
    // gives no answer at all.
    experiment.scheme = "unknown";
    EXPECT_FALSE(experiment.StepsOfTheRun(ProgramSchemes()));
}

}  // namespace
