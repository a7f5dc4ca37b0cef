// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VideoEncoder.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// A video written frame by frame to a stream through FFmpeg's libraries (in the video module,
// CVideoModule, opened by the first Open), so that memory does not grow with the number of
// frames: H.264 in MP4 or VP9 in WebM, in full colour (4:2:0, as
// slides and browsers play it, BT.709). MP4's index goes at the end, which needs a stream that
// can seek back (a file); into a pipe it is written in fragments, which need none.
class CVideoWriter
{
public:
    enum class Format { Mp4, WebM };
    // A file's settings, or faster ones (a larger file) for frames recorded while the window
    // runs.
    enum class Encoding { Compact, Live };

    // The format a path's extension names (.mp4 or .webm, in any case); none for another.
    static std::optional<Format> FormatOf(std::string_view path);

    // Frames of width x height (an odd size is padded by its last column or row), fps a second.
    CVideoWriter(std::ostream& out, Format format, int width, int height, double fps,
                 Encoding encoding = Encoding::Compact);
    ~CVideoWriter();
    CVideoWriter(const CVideoWriter&) = delete;
    CVideoWriter& operator=(const CVideoWriter&) = delete;

    // Finds the encoder and writes the file's header; false, with ErrorText, when it cannot
    // (no video module, an FFmpeg built without the encoder).
    bool Open();
    // False, with ErrorText, when the encoder fails; the stream's own errors show in the stream.
    bool AddFrame(const QImage& frame);
    // Encodes what the encoder holds back and writes the index.
    bool Close();
    // What failed, as FFmpeg says it.
    const std::string& ErrorText() const { return m_error; }
    std::int64_t Frames() const { return m_frames; }

private:
    std::ostream& m_out;
    VideoSettings m_settings;
    std::unique_ptr<IVideoEncoder> m_encoder;
    std::int64_t m_frames = 0;
    bool m_closed = false;
    std::string m_error;
};
