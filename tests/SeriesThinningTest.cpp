// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SeriesThinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A row of a smooth series with one narrow spike in T at `spike`.
Observables Row(std::int64_t step, std::int64_t spike)
{
    Observables o;
    o.step = step;
    o.time = 1e-6 * static_cast<double>(step);
    o.pLeft = 0.5 + 0.4 * std::sin(1e-4 * static_cast<double>(step));
    o.pRight = 1.0 - o.pLeft;
    o.transmitted = step == spike ? 0.9 : 0.3;
    o.reflected = step == spike + 1 ? -0.2 : 0.1;
    return o;
}

}  // namespace

// Up to 2 x kBuckets rows are kept all, exactly as they came.
TEST(SeriesThinningTest, ShortSeriesAreKeptWhole)
{
    CSeriesThinning thinning;
    const int count = 2 * CSeriesThinning::kBuckets;
    for (int step = 0; step < count; ++step)
        thinning.Add(Row(step, 17));
    const std::vector<Observables> rows = thinning.Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
    for (int step = 0; step < count; ++step)
        EXPECT_EQ(rows[static_cast<std::size_t>(step)].step, step);
}

// A long series keeps a bounded number of rows, whatever its length: the first, the last,
// every curve's extremes (a one-row spike in T and one in R among them), in order.
TEST(SeriesThinningTest, LongSeriesKeepBoundedRowsWithTheirExtremes)
{
    for (const std::int64_t count : {std::int64_t{100000}, std::int64_t{1000000}}) {
        const std::int64_t spike = count / 3 + 7;
        CSeriesThinning thinning;
        for (std::int64_t step = 0; step < count; ++step)
            thinning.Add(Row(step, spike));
        const std::vector<Observables> rows = thinning.Rows();
        EXPECT_LE(rows.size(), 10u * 2 * CSeriesThinning::kBuckets) << count;
        EXPECT_GE(rows.size(), 2u * CSeriesThinning::kBuckets) << count;
        EXPECT_EQ(rows.front().step, 0);
        EXPECT_EQ(rows.back().step, count - 1);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                                   [](const auto& a, const auto& b) { return a.step < b.step; }));
        const auto has = [&](std::int64_t step) {
            return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.step == step; });
        };
        EXPECT_TRUE(has(spike)) << "T's peak";
        EXPECT_TRUE(has(spike + 1)) << "R's dip";
        const auto [low, high] = std::minmax_element(
            rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pLeft < b.pLeft; });
        EXPECT_NEAR(low->pLeft, 0.1, 1e-6);
        EXPECT_NEAR(high->pLeft, 0.9, 1e-6);
    }
}
