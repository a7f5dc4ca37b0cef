// SPDX-License-Identifier: GPL-3.0-or-later
// The choice between a run's threads and one, against a model machine whose steps take known
// times each way, and whose load changes halfway through.

#include "sim/ThreadChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Microseconds a step takes shared and alone, before and after the machine's load changes, and
// what every turn on the threads costs besides (their meetings, waiting for a thread that
// another program pre-empted).
struct Machine
{
    const char* what;
    double shared, alone;
    double sharedLater, aloneLater;
    double sharedTurn = 0.0;
};

struct RunTimes
{
    double chosen = 0.0;  // seconds with the choice
    double best = 0.0;    // seconds on the faster way throughout
};

// One half of a run: the step loop's chunks of 4096 steps, each step timed as the machine says.
void RunHalf(CThreadChoice& choice, double shared, double alone, double sharedTurn,
             std::int64_t steps, RunTimes& times)
{
    for (std::int64_t left = steps; left > 0;) {
        std::int64_t chunk = std::min<std::int64_t>(left, 4096);
        left -= chunk;
        while (chunk > 0) {
            const CThreadChoice::Turn turn = choice.Next(chunk);
            ASSERT_GE(turn.steps, 1);
            ASSERT_LE(turn.steps, chunk);
            const double seconds =
                (static_cast<double>(turn.steps) * (turn.shared ? shared : alone) +
                 (turn.shared ? sharedTurn : 0.0)) *
                1e-6;
            choice.Took(turn, seconds);
            times.chosen += seconds;
            chunk -= turn.steps;
        }
    }
    const double sharedAll = static_cast<double>(steps) * shared +
                             static_cast<double>((steps + 4095) / 4096) * sharedTurn;
    times.best += std::min(sharedAll, static_cast<double>(steps) * alone) * 1e-6;
}

}  // namespace

// Whichever way is faster, and after the load changes, a long run takes at most 10 % longer
// than it would on the faster way throughout: the trials of the slower way, even 20 times
// slower or far longer than planned, cost little, and a change of load is found soon.
TEST(ThreadChoiceTest, ALongRunTakesTheFasterWay)
{
    const Machine machines[] = {
        {"idle: the threads pay", 0.3, 1.0, 0.3, 1.0},
        {"busy processors: one thread is faster", 20.0, 1.0, 20.0, 1.0},
        {"equal", 1.0, 1.0, 1.0, 1.0},
        {"the load comes", 0.3, 1.0, 20.0, 1.0},
        {"the load goes", 20.0, 1.0, 0.3, 1.0},
        {"every meeting waits for a pre-empted thread", 0.1, 1.0, 0.1, 1.0, 20000.0},
    };
    constexpr std::int64_t kHalf = 5'000'000;
    for (const Machine& m : machines) {
        CThreadChoice choice;
        RunTimes first;
        RunHalf(choice, m.shared, m.alone, m.sharedTurn, kHalf, first);
        RunTimes second;
        RunHalf(choice, m.sharedLater, m.aloneLater, m.sharedTurn, kHalf, second);
        EXPECT_LE(first.chosen, 1.1 * first.best) << m.what << ", before the change";
        EXPECT_LE(second.chosen, 1.1 * second.best) << m.what << ", after the change";
    }
}

// Short runs, as the window's frames give: each way is timed once before the choice, and a
// turn never runs beyond the steps asked.
TEST(ThreadChoiceTest, BothWaysAreTimedFirst)
{
    CThreadChoice choice;
    const CThreadChoice::Turn first = choice.Next(10);
    choice.Took(first, 10 * 5e-6);
    const CThreadChoice::Turn second = choice.Next(7);
    choice.Took(second, 7 * 1e-6);
    EXPECT_NE(first.shared, second.shared);
    EXPECT_EQ(first.steps, 10);
    EXPECT_EQ(second.steps, 7);
    const CThreadChoice::Turn third = choice.Next(3);
    EXPECT_EQ(third.shared, second.shared);  // the faster
    EXPECT_EQ(third.steps, 3);
}
