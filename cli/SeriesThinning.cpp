// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeriesThinning.h"

#include <algorithm>
#include <iterator>

namespace {

// The values the series plot draws.
constexpr double Observables::*kPlotted[] = {&Observables::transmitted, &Observables::reflected,
                                             &Observables::pLeft, &Observables::pRight};

}  // namespace

// Rows fill the last bucket until it has taken m_rowsPerBucket of them. When a new bucket would
// make more than 2 x kBuckets, neighbours merge in pairs and the size doubles, so the buckets stay
// consecutive and in order.
void CSeriesThinning::Add(const Observables& row)
{
    // The test uses count, not kept.size(), because thinning drops rows while count goes on.
    if (m_buckets.empty() || m_buckets.back().count == m_rowsPerBucket)
        m_buckets.emplace_back();
    Bucket& last = m_buckets.back();
    last.kept.push_back(row);
    ++last.count;
    Thin(last);
    if (static_cast<int>(m_buckets.size()) <= 2 * kBuckets)
        return;
    // Twice as many rows a bucket: pairs merge, the last (just begun) stays on its own.
    std::vector<Bucket> merged;
    // The merge starts at 4097 buckets: 2048 full pairs become 2048 full buckets of the doubled
    // size, and the 4097th, holding one row, goes on filling.
    for (std::size_t k = 0; k + 1 < m_buckets.size(); k += 2) {
        Bucket pair = std::move(m_buckets[k]);
        pair.kept.insert(pair.kept.end(), m_buckets[k + 1].kept.begin(),
                         m_buckets[k + 1].kept.end());
        pair.count += m_buckets[k + 1].count;
        Thin(pair);
        merged.push_back(std::move(pair));
    }
    m_rowsPerBucket *= 2;
    if (m_buckets.size() % 2 == 1)
        merged.push_back(std::move(m_buckets.back()));
    m_buckets = std::move(merged);
}

void CSeriesThinning::Thin(Bucket& bucket)
{
    std::vector<Observables>& rows = bucket.kept;
    // Two ends and two extremes for each of four curves make 10 rows at most.
    if (rows.size() <= 2 + 2 * std::size(kPlotted))
        return;
    std::vector<std::size_t> keep = {0, rows.size() - 1};
    for (const auto value : kPlotted) {
        const auto [least, largest] = std::minmax_element(
            rows.begin(), rows.end(),
            [value](const Observables& a, const Observables& b) { return a.*value < b.*value; });
        keep.push_back(static_cast<std::size_t>(least - rows.begin()));
        keep.push_back(static_cast<std::size_t>(largest - rows.begin()));
    }
    // One row can be chosen several times; sorting the indices restores the order of arrival and
    // puts repeats side by side for unique.
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    std::vector<Observables> kept;
    for (const std::size_t k : keep)
        kept.push_back(rows[k]);
    rows = std::move(kept);
}

std::vector<Observables> CSeriesThinning::Rows() const
{
    std::vector<Observables> rows;
    for (const Bucket& bucket : m_buckets)
        rows.insert(rows.end(), bucket.kept.begin(), bucket.kept.end());
    return rows;
}
