// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvePoints.h"

// Walks the curve once, taking each run of consecutive points with the same floor(x) as one column
// and copying at most four of them in their original order. A curve of up to two points per column
// comes back whole.
std::vector<QPointF> KeepWhatShows(const std::vector<QPointF>& curve, double columns)
{
    if (curve.size() <= static_cast<std::size_t>(2.0 * columns))
        return curve;
    std::vector<QPointF> kept;
    kept.reserve(static_cast<std::size_t>(4.0 * columns) + 4);
    std::size_t first = 0;
    while (first < curve.size()) {
        const double column = std::floor(curve[first].x());
        std::size_t last = first;
        std::size_t lowest = first;
        std::size_t highest = first;
        while (last + 1 < curve.size() && std::floor(curve[last + 1].x()) == column) {
            ++last;
            // Rows grow downwards, so the larger y is the lower point on the screen.
            if (curve[last].y() > curve[lowest].y())
                lowest = last;
            if (curve[last].y() < curve[highest].y())
                highest = last;
        }
        kept.push_back(curve[first]);
        // Index order keeps the line from doubling back: first 10, highest 12, lowest 17, last 19
        // stay in that order.
        const std::size_t a = std::min(lowest, highest);
        const std::size_t b = std::max(lowest, highest);
        for (const std::size_t k : {a, b}) {
            if (k != first && k != last)
                kept.push_back(curve[k]);
        }
        if (last != first)
            kept.push_back(curve[last]);
        first = last + 1;
    }
    return kept;
}
