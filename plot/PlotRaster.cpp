// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotRaster.h"

#include "Colors.h"

#include <algorithm>
#include <cstdlib>

CPlotRaster::CPlotRaster(QImage& image)
    : m_image(image),
      m_pixels(reinterpret_cast<QRgb*>(image.bits())),
      m_stride(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
      m_width(image.width()),
      m_height(image.height())
{
    Q_ASSERT(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

void CPlotRaster::FillWhite()
{
    m_image.fill(kPlotBackgroundColor);
}

void CPlotRaster::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CPlotRaster::Plot(long long x, long long y)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[y * m_stride + x] = m_pen;
}

// Bresenham's line in closed form: step k along the major axis (k = 0 ... length - 1, the end
// point excluded) moves the minor coordinate by k * |minor delta| / length, rounded half up
// in magnitude. The range of k is cut to the image along the major axis.
void CPlotRaster::LineTo(int x, int y)
{
    const long long x0 = m_x, y0 = m_y;
    m_x = x;
    m_y = y;
    const long long dx = x - x0, dy = y - y0;
    const long long width = m_width, height = m_height;
    if ((x0 < 0 && x < 0) || (y0 < 0 && y < 0) || (x0 >= width && x >= width) ||
        (y0 >= height && y >= height))
        return;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long length = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (length == 0)
        return;
    const long long majorStart = xMajor ? x0 : y0;
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorStart = xMajor ? y0 : x0;
    const long long minorDelta = xMajor ? dy : dx;
    const long long minorSign = minorDelta < 0 ? -1 : 1;
    const long long majorSize = xMajor ? width : height;

    // k such that majorStart + majorSign * k lies in 0 ... majorSize - 1
    long long first = 0, last = length;  // last is excluded
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - majorStart);
    } else {
        first = std::max(first, majorStart - majorSize + 1);
        last = std::min(last, majorStart + 1);
    }
    const long long twiceMinor = 2 * std::llabs(minorDelta);
    for (long long k = first; k < last; ++k) {
        const long long major = majorStart + majorSign * k;
        const long long minor = minorStart + minorSign * ((k * twiceMinor + length) / (2 * length));
        if (xMajor)
            Plot(major, minor);
        else
            Plot(minor, major);
    }
}

void CPlotRaster::FillColumn(int x, int top, int bottom)
{
    if (x < 0 || x >= m_width)
        return;
    const int first = std::max(top, 0);
    const int last = std::min(bottom, m_height - 1);
    for (int y = first; y <= last; ++y)
        m_pixels[y * m_stride + x] = m_pen;
}
