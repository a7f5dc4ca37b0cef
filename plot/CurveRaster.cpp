// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSubColumns = 4;
constexpr double kSubWidth = 1.0 / kSubColumns;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The lowest and highest y of the curve in each sub-column; an empty one has +inf and -inf.
// Sub-column k covers x from origin + k / 4 to origin + (k + 1) / 4.
struct Extents
{
    std::vector<double> low;
    std::vector<double> high;
};

Extents CurveExtents(const std::vector<QPointF>& points, double origin, int count)
{
    Extents extents{std::vector<double>(static_cast<std::size_t>(count), kInfinity),
                    std::vector<double>(static_cast<std::size_t>(count), -kInfinity)};
    const auto SubColumn = [&](double x) {
        return static_cast<long>(std::floor((x - origin) / kSubWidth));
    };
    const auto Take = [&](long k, double y) {
        if (k >= 0 && k < count) {
            extents.low[static_cast<std::size_t>(k)] =
                std::min(extents.low[static_cast<std::size_t>(k)], y);
            extents.high[static_cast<std::size_t>(k)] =
                std::max(extents.high[static_cast<std::size_t>(k)], y);
        }
    };
    if (points.size() == 1)
        Take(SubColumn(points[0].x()), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF& p = points[i - 1];
        const QPointF& q = points[i];
        if (q.x() <= p.x()) {  // a vertical segment
            Take(SubColumn(p.x()), p.y());
            Take(SubColumn(p.x()), q.y());
            continue;
        }
        const long first = std::max(0L, SubColumn(p.x()));
        const long last = std::min(static_cast<long>(count) - 1, SubColumn(q.x()));
        const double slope = (q.y() - p.y()) / (q.x() - p.x());
        for (long k = first; k <= last; ++k) {
            // The segment within the sub-column: where it enters and where it leaves.
            const double enter = std::max(p.x(), origin + k * kSubWidth);
            const double leave = std::min(q.x(), origin + (k + 1) * kSubWidth);
            Take(k, p.y() + (enter - p.x()) * slope);
            Take(k, p.y() + (leave - p.x()) * slope);
        }
    }
    return extents;
}

// The pen's cross-section in each of count sub-columns: the extents of the reach sub-columns
// on either side, each widened by the pen's half-height at that distance (a disc).
Extents PenSpans(const Extents& extents, int count, int reach, double radius)
{
    Extents spans{std::vector<double>(static_cast<std::size_t>(count), kInfinity),
                  std::vector<double>(static_cast<std::size_t>(count), -kInfinity)};
    for (int d = -reach; d <= reach; ++d) {
        const double offset = d * kSubWidth;
        if (offset * offset > radius * radius)
            continue;
        const double half = std::sqrt(radius * radius - offset * offset);
        const double* low = extents.low.data() + reach + d;
        const double* high = extents.high.data() + reach + d;
        for (int k = 0; k < count; ++k) {
            spans.low[static_cast<std::size_t>(k)] =
                std::min(spans.low[static_cast<std::size_t>(k)], low[k] - half);
            spans.high[static_cast<std::size_t>(k)] =
                std::max(spans.high[static_cast<std::size_t>(k)], high[k] + half);
        }
    }
    return spans;
}

// The colour over a pixel by a coverage in 1/256ths; whole coverage is the colour itself.
QRgb Blend(QRgb under, QRgb colour, int coverage)
{
    if (coverage >= 256)
        return (colour & 0x00FFFFFFu) | (under & 0xFF000000u);
    const auto Channel = [&](int a, int b) {
        return (a * (256 - coverage) + b * coverage + 128) >> 8;
    };
    return qRgba(Channel(qRed(under), qRed(colour)), Channel(qGreen(under), qGreen(colour)),
                 Channel(qBlue(under), qBlue(colour)), qAlpha(under));
}

// Blends one pixel column with the colour: its sub-columns' spans, in rows from the top.
// Rows inside every span are the colour; rows at the spans' ends blend it by the share of the
// pixel that the spans cover, each span a quarter of the width.
template <typename Pixel>
void FillColumn(const double (&from)[kSubColumns], const double (&to)[kSubColumns], QRgb colour,
                Pixel pixel)
{
    double lowest = kInfinity, highest = -kInfinity;     // the union
    double innerFrom = -kInfinity, innerTo = kInfinity;  // the rows every span covers
    int spans = 0;
    for (int s = 0; s < kSubColumns; ++s) {
        if (!(from[s] < to[s]))
            continue;
        ++spans;
        lowest = std::min(lowest, from[s]);
        highest = std::max(highest, to[s]);
        innerFrom = std::max(innerFrom, from[s]);
        innerTo = std::min(innerTo, to[s]);
    }
    if (spans == 0)
        return;
    const int first = static_cast<int>(std::floor(lowest));
    const int last = static_cast<int>(std::ceil(highest)) - 1;
    // Whole rows: from the first row starting at or after innerFrom to the last ending by
    // innerTo, when all four sub-columns hold a span.
    int wholeFrom = last + 1, wholeTo = last;
    if (spans == kSubColumns && innerFrom < innerTo) {
        wholeFrom = static_cast<int>(std::ceil(innerFrom));
        wholeTo = static_cast<int>(std::floor(innerTo)) - 1;
    }
    const auto Partial = [&](int row) {
        double covered = 0.0;
        for (int s = 0; s < kSubColumns; ++s)
            covered += std::max(0.0, std::min(to[s], row + 1.0) - std::max(from[s], 1.0 * row));
        const int share = static_cast<int>(std::min(1.0, covered * kSubWidth) * 256.0 + 0.5);
        if (share > 0) {
            QRgb& p = pixel(row);
            p = Blend(p, colour, share);
        }
    };
    if (wholeFrom > wholeTo) {
        for (int row = first; row <= last; ++row)
            Partial(row);
        return;
    }
    for (int row = first; row < wholeFrom; ++row)
        Partial(row);
    for (int row = wholeFrom; row <= wholeTo; ++row) {
        QRgb& p = pixel(row);
        p = (colour & 0x00FFFFFFu) | (p & 0xFF000000u);
    }
    for (int row = wholeTo + 1; row <= last; ++row)
        Partial(row);
}

}  // namespace

bool RasterizeCurve(QImage& image, const std::vector<QPointF>& points, QRgb colour, double width,
                    const QRectF& clip)
{
    if (image.depth() != 32)
        return false;
    if (points.empty())
        return true;
    const double radius = width / 2.0;
    const int reach = static_cast<int>(std::ceil(radius / kSubWidth));  // sub-columns
    const double left = std::max({points.front().x() - radius, clip.left(), 0.0});
    const double right =
        std::min({points.back().x() + radius, clip.right(), static_cast<double>(image.width())});
    const double top = std::max(clip.top(), 0.0);
    const double bottom = std::min(clip.bottom(), static_cast<double>(image.height()));
    if (right <= left || bottom <= top)
        return true;
    const int firstColumn = static_cast<int>(std::floor(left));
    const int columns = static_cast<int>(std::ceil(right)) - firstColumn;
    const int subColumns = columns * kSubColumns;
    // The extents reach a radius beyond the columns drawn, for the pen's round ends.
    const Extents spans =
        PenSpans(CurveExtents(points, firstColumn - reach * kSubWidth, subColumns + 2 * reach),
                 subColumns, reach, radius);

    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int column = 0; column < columns; ++column) {
        const int x = firstColumn + column;
        double from[kSubColumns];
        double to[kSubColumns];
        for (int s = 0; s < kSubColumns; ++s) {
            const double centre = x + (s + 0.5) * kSubWidth;
            const std::size_t k = static_cast<std::size_t>(column * kSubColumns + s);
            const bool inside = centre >= left && centre <= right;
            from[s] = inside ? std::max(spans.low[k], top) : kInfinity;
            to[s] = inside ? std::min(spans.high[k], bottom) : -kInfinity;
        }
        FillColumn(from, to, colour, [&](int row) -> QRgb& {
            return reinterpret_cast<QRgb*>(bits + row * stride)[x];
        });
    }
    return true;
}
