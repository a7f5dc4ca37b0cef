// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Bitmap 132, the legend beside the drawing pad: the red, green and blue lines with their
// two-line texts, on light grey.
QImage LegendBitmap();
