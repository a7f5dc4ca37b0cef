// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <ostream>
#include <string>

// What a video is to be: its container, frames and settings.
struct VideoSettings
{
    bool webM = false;  // VP9 in WebM, else H.264 in MP4
    int width = 0;
    int height = 0;
    double fps = 25.0;
    bool live = false;  // faster settings (a larger file) for frames recorded while they come
};

// The encoder behind CVideoWriter, made by the video module (FFmpeg's libraries, loaded only
// when a video is written).
class IVideoEncoder
{
public:
    virtual ~IVideoEncoder() = default;
    virtual bool Open() = 0;
    virtual bool AddFrame(const QImage& frame) = 0;
    virtual bool Close() = 0;
    virtual const std::string& ErrorText() const = 0;
};

// The module's one entry: a new encoder writing to out (the caller owns it), or null.
extern "C" {
using MakeVideoEncoder = IVideoEncoder* (*)(std::ostream* out, const VideoSettings* settings);
constexpr const char* kMakeVideoEncoderName = "tavon_make_video_encoder";
}
