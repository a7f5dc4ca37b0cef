// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VideoEncoder.h"

#include <cstdint>
#include <memory>

// The video module's encoder: frames to H.264 in MP4 or VP9 in WebM through FFmpeg's libraries.
class CFfmpegEncoder final : public IVideoEncoder
{
public:
    CFfmpegEncoder(std::ostream& out, const VideoSettings& settings);
    ~CFfmpegEncoder() override;
    CFfmpegEncoder(const CFfmpegEncoder&) = delete;
    CFfmpegEncoder& operator=(const CFfmpegEncoder&) = delete;

    bool Open() override;
    bool AddFrame(const QImage& frame) override;
    bool Close() override;
    const std::string& ErrorText() const override { return m_error; }

private:
    struct Codec;  // FFmpeg's objects

    bool Fail(const std::string& what, int code);
    // Sends a frame (null: the end) and writes every packet the encoder gives back.
    bool Encode(bool last);

    std::ostream& m_out;
    VideoSettings m_settings;
    std::unique_ptr<Codec> m_codec;
    std::int64_t m_frames = 0;
    bool m_closed = false;
    std::string m_error;
};
