// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <ostream>
#include <unordered_map>
#include <vector>

struct GifFileType;
using GifPixelTypeIndex = unsigned char;  // giflib's GifPixelType

// An animated GIF written frame by frame to a stream, so that memory does not grow with the
// number of frames. The original plot's pictures hold only the plot's colours; each is stored
// exactly, with a palette of those colours. The teaching view's antialiased pictures get a
// palette of its colours blended into its two backgrounds in 16 steps each, and every pixel
// the nearest of them.
class CGifWriter
{
public:
    // The teaching view's palette has room for one more ink: the levels' teal, only when they
    // are drawn, so that the other animations keep their colours.
    enum class Palette { Plot, Teaching, TeachingWithLevels };

    // Frames of width x height, shown fps times a second, looping for ever.
    CGifWriter(std::ostream& out, int width, int height, double fps,
               Palette palette = Palette::Plot);
    ~CGifWriter();
    CGifWriter(const CGifWriter&) = delete;
    CGifWriter& operator=(const CGifWriter&) = delete;

    // False when giflib fails; the stream's own errors show in the stream.
    bool AddFrame(const QImage& frame);
    bool Close();

    // The palette: the colours the plot draws with.
    static constexpr int kPaletteSize = 8;

private:
    // The palette index of a colour: its own, or the nearest one's.
    GifPixelTypeIndex IndexOf(QRgb pixel);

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
    std::vector<QRgb> m_palette;
    int m_nSearched = 0;  // the palette's entries that pixels are matched against
    std::unordered_map<QRgb, GifPixelTypeIndex> m_nearest;
};
