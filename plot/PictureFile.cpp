// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace {

// Vectors use the picture's pixels as their unit, at the screen's 96 per inch.
constexpr int kPixelsPerInch = 96;

// Maps a path's ending to a picture format and runs the matching drawing callback against an
// in-memory buffer, whose bytes are the result. PNG draws on an image that is then compressed; SVG
// and PDF hand the callback a painter that records vectors. No file is written here.
bool EndsWith(std::string text, const std::string& ending)
{
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test comes first, as the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::optional<PictureFormat> PictureFormatNamed(const std::string& path)
{
    if (EndsWith(path, ".png"))
        return PictureFormat::Png;
    if (EndsWith(path, ".svg"))
        return PictureFormat::Svg;
    if (EndsWith(path, ".pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

PictureFormat PictureFormatFor(const std::string& path)
{
    // An unknown or absent ending falls back to PNG.
    return PictureFormatNamed(path).value_or(PictureFormat::Png);
}

QByteArray EncodePicture(PictureFormat format, QSize size,
                         const std::function<void(QImage&)>& drawPixels,
                         const std::function<void(QPainter&)>& drawVectors)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        QImage picture(size, QImage::Format_RGB32);
        // A size that is empty or too large to allocate gives a null image, reported as empty
        // bytes. Otherwise the pixels start undefined, so drawPixels has to paint the background
        // too.
        if (picture.isNull())
            return {};
        drawPixels(picture);
        return picture.save(&buffer, "PNG") ? bytes : QByteArray();
    }
    if (format == PictureFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(kPixelsPerInch);
        QPainter painter(&generator);
        drawVectors(painter);
        // Ending the painter completes the document in the buffer, so it must come before bytes is
        // returned.
        painter.end();
        return bytes;
    }
    QPdfWriter writer(&buffer);
    writer.setResolution(kPixelsPerInch);
    // Page sizes are in points, 72 to the inch: 960 by 480 pixels make a page of 720 by 360
    // points.
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPixelsPerInch, QPageSize::Point));
    // Without margins the painter's origin is the page's corner and the picture fills the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Tavon"));
    QPainter painter(&writer);
    drawVectors(painter);
    painter.end();
    return bytes;
}
