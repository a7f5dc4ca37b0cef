// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Videos read back with Debian's FFmpeg, for the tests of tavon-batch --video and of the
// window's recording: their frames counted and decoded, and compared with pictures.

#include "TempDirectory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

// What a shell command prints on standard output, and its exit status.
inline std::string Output(const std::string& command, int* status = nullptr)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, read);
    const int result = ::pclose(pipe);
    if (status != nullptr)
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

// The frames FFmpeg decodes from the whole file (ffprobe decodes each one to count it).
inline int DecodedFrames(const std::string& path)
{
    const std::string count = Output("ffprobe -v error -count_frames -select_streams v:0 "
                                     "-show_entries stream=nb_read_frames -of csv=p=0 '" +
                                     path + "'");
    return count.empty() ? -1 : std::stoi(count);
}

// Decoding the whole file reports no error.
inline std::string DecodingErrors(const std::string& path)
{
    return Output("ffmpeg -v error -i '" + path + "' -f null - 2>&1");
}

// Frame n of the video, decoded into a picture.
inline QImage DecodedFrame(const std::string& video, int n, const TempDirectory& directory)
{
    const std::string png = (directory.Path() / ("frame" + std::to_string(n) + ".png")).string();
    int status = 0;
    Output("ffmpeg -v error -y -i '" + video + "' -vf 'select=eq(n\\," + std::to_string(n) +
               ")' -frames:v 1 '" + png + "' 2>&1",
           &status);
    EXPECT_EQ(status, 0) << "ffmpeg (Debian's ffmpeg)";
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

// How far a decoded frame's colours lie from the picture's: the mean over every channel of
// every pixel, and the share of pixels with a channel off by more than 32 (the soft edges of
// thin coloured lines, whose colour 4:2:0 spreads over two pixels).
struct ColourDistance
{
    double mean = 0.0;
    double farShare = 0.0;
};

inline ColourDistance Distance(const QImage& decoded, const QImage& picture)
{
    EXPECT_EQ(decoded.size(), picture.size());
    if (decoded.size() != picture.size())
        return {255.0, 1.0};
    double sum = 0.0;
    long far = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = decoded.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            const int channels[] = {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))};
            sum += channels[0] + channels[1] + channels[2];
            far += *std::max_element(std::begin(channels), std::end(channels)) > 32 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(picture.width()) * picture.height();
    return {sum / (3.0 * pixels), static_cast<double>(far) / pixels};
}

