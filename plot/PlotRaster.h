// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Draws one-pixel lines into a 32-bit (Format_RGB32) image the way a pen on a device context does: a
// current position, and lines from it that include their first pixel but not their last.
// Coordinates may lie far outside the image; only the pixels inside are touched, and the
// work per line is bounded by the image's size.
class CPlotRaster
{
public:
    explicit CPlotRaster(QImage& image);

    void FillWhite();
    void SelectPen(QRgb color) { m_pen = color; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The pixels of column x from row top to row bottom, both included, in the pen colour.
    void FillColumn(int x, int top, int bottom);

private:
    void Plot(long long x, long long y);

    QImage& m_image;
    QRgb* m_pixels;          // row 0; rows follow each other m_stride pixels apart
    qsizetype m_stride;
    int m_width;
    int m_height;
    QRgb m_pen = qRgb(0, 0, 0);
    int m_x = 0;
    int m_y = 0;
};
