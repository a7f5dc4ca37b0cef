// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <ostream>

struct GifFileType;

// An animated GIF written frame by frame to a stream, so that memory does not grow with the
// number of frames. The frames are the plot's pictures, which hold only the plot's colours;
// each is stored exactly, with a palette of those colours.
class CGifWriter
{
public:
    // Frames of width x height, shown fps times a second, looping for ever.
    CGifWriter(std::ostream& out, int width, int height, double fps);
    ~CGifWriter();
    CGifWriter(const CGifWriter&) = delete;
    CGifWriter& operator=(const CGifWriter&) = delete;

    // False when giflib fails; the stream's own errors show in the stream.
    bool AddFrame(const QImage& frame);
    bool Close();

    // The palette: the colours the plot draws with.
    static constexpr int kPaletteSize = 8;

private:
    static int Write(GifFileType* gif, const unsigned char* bytes, int count);
    // The delay of the next frame, in hundredths of a second.
    int NextDelay();

    std::ostream& m_out;
    GifFileType* m_gif = nullptr;
    int m_width;
    int m_height;
    double m_fps;
    std::int64_t m_frames = 0;  // frames written so far
    bool m_ok = true;
};
