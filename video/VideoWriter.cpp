// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoWriter.h"

#include "VideoModule.h"

#include <algorithm>
#include <cctype>

namespace {

// Passes pictures to an encoder from the separately loaded video module and copies its error text,
// so callers need no FFmpeg. Open fetches the module's entry and makes the encoder, AddFrame
// counts the pictures it accepts, and Close finishes the file. After the first error AddFrame and
// Close hand nothing more to the encoder.
bool EndsWith(std::string_view path, std::string_view extension)
{
    // Strictly longer, so a bare ".mp4" names no format.
    return path.size() > extension.size() &&
           std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
               // Only the path's letter is lowered, so extension must be given in lower case:
               // "A.MP4" matches ".mp4".
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<CVideoWriter::Format> CVideoWriter::FormatOf(std::string_view path)
{
    if (EndsWith(path, ".mp4"))
        return Format::Mp4;
    if (EndsWith(path, ".webm"))
        return Format::WebM;
    return std::nullopt;
}

CVideoWriter::CVideoWriter(std::ostream& out, Format format, int width, int height, double fps,
                           Encoding encoding)
    : m_out(out)
{
    m_settings.webM = format == Format::WebM;
    m_settings.width = width;
    m_settings.height = height;
    m_settings.fps = fps;
    m_settings.live = encoding == Encoding::Live;
}

CVideoWriter::~CVideoWriter() = default;

bool CVideoWriter::Open()
{
    const MakeVideoEncoder make = CVideoModule::Entry();
    if (make == nullptr) {
        m_error = "the video module cannot be loaded: " + CVideoModule::Error();
        return false;
    }
    // The encoder keeps a reference to m_out, which must therefore outlive its last write.
    m_encoder.reset(make(&m_out, &m_settings));
    if (!m_encoder) {
        m_error = "out of memory";
        return false;
    }
    if (m_encoder->Open())
        return true;
    m_error = m_encoder->ErrorText();
    return false;
}

bool CVideoWriter::AddFrame(const QImage& frame)
{
    if (!m_error.empty() || !m_encoder)
        return false;
    if (!m_encoder->AddFrame(frame)) {
        m_error = m_encoder->ErrorText();
        return false;
    }
    ++m_frames;
    return true;
}

bool CVideoWriter::Close()
{
    if (m_closed)
        return m_error.empty();
    m_closed = true;
    if (!m_encoder || !m_error.empty())
        return false;
    if (!m_encoder->Close()) {
        m_error = m_encoder->ErrorText();
        return false;
    }
    return true;
}
