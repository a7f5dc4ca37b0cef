// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

// The formats a picture is written in: PNG pixels, or the same scene as vectors in SVG or PDF
// (for print and slides), chosen by the file name's extension.
enum class PictureFormat { Png, Svg, Pdf };

// The format a path's extension names (.png, .svg, .pdf, in any case), if any: the one switch
// of picture formats, for the window's and tavon-batch's pictures and the plots.
std::optional<PictureFormat> PictureFormatNamed(const std::string& path);
// By the extension (.svg, .pdf, in any case); PNG for any other name.
PictureFormat PictureFormatFor(const std::string& path);

// The file's bytes of a picture of that size: PNG from the raster drawing, SVG or PDF from the
// vector drawing. Empty when the picture could not be made.
QByteArray EncodePicture(PictureFormat format, QSize size,
                         const std::function<void(QImage&)>& drawPixels,
                         const std::function<void(QPainter&)>& drawVectors);
