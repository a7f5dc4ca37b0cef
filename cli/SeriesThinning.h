// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Observables.h"

#include <cstdint>
#include <vector>

// The rows of a series thinned to what a plot can show, in memory that does not grow with
// the run: the rows fall into at most 2 x kBuckets consecutive buckets of equal counts (the
// count doubles, pairs of buckets merging, when the run outgrows them), and each bucket keeps
// its first and last rows and those where a plotted curve (T, R, p_left, p_right) has its
// least and largest value, so that no peak is lost. Up to 2 x kBuckets rows are kept all.
class CSeriesThinning
{
public:
    static constexpr int kBuckets = 2048;

    void Add(const Observables& row);
    // The kept rows in the order they came.
    std::vector<Observables> Rows() const;

private:
    struct Bucket
    {
        std::vector<Observables> kept;
        std::int64_t count = 0;  // rows that fell into it
    };

    // The first, the last and each curve's extremes of a bucket's rows.
    static void Thin(Bucket& bucket);

    std::vector<Bucket> m_buckets;
    std::int64_t m_rowsPerBucket = 1;
};
