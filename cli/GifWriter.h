// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/PictureOptions.h"

#include <QImage>

#include <cstdint>
#include <ostream>
#include <unordered_map>
#include <vector>

struct GifFileType;
struct ColorMapObject;
using GifPixelTypeIndex = unsigned char;  // giflib's GifPixelType

// An animated GIF written frame by frame to a stream, so that memory does not grow with the
// number of frames. The original plot's pictures hold only the plot's colours; each is stored
// exactly, with a palette of those colours. The teaching view's antialiased pictures get a
// palette of its colours blended into its two backgrounds in 16 steps each, and every pixel
// the nearest of them; with Re psi, Im psi or the phase, each frame's colour map also takes
// the frame's own colours that those blends miss.
class CGifWriter
{
public:
    // The colours of the pictures: the original plot's, or the teaching view's with the parts
    // it shows. Each part adds its inks (the levels' teal; Re psi, Im psi and their zero
    // line; a wheel of hues for the phase) only when it is drawn, so that the other animations
    // keep their colours.
    struct Palette
    {
        bool teaching = false;
        bool levels = false;
        bool realAndImaginary = false;
        bool phase = false;

        // The inks of a picture drawn with these options.
        static Palette For(const PictureOptions& picture)
        {
            return {picture.teachingView, picture.Draws(TeachingPart::EnergyLevels),
                    picture.Draws(TeachingPart::RealAndImaginary),
                    picture.Draws(TeachingPart::PhaseColours)};
        }
    };

    // Frames of width x height, shown fps times a second, looping for ever.
    CGifWriter(std::ostream& out, int width, int height, double fps, Palette palette);
    CGifWriter(std::ostream& out, int width, int height, double fps)
        : CGifWriter(out, width, height, fps, Palette{false, false, false, false})
    {
    }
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

    // This frame's colour map: the fixed inks and, in their free tail, the colours of the frame
    // that they miss.
    ColorMapObject* FrameColours(const QImage& frame);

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
    bool m_adaptive = false;  // each frame fills the palette's tail with its own colours
    int m_nFixed = 0;         // the inks and their blends, before the tail
    static constexpr int kCloseEnough = 8;  // a colour this near (in each channel) is kept
    std::unordered_map<QRgb, GifPixelTypeIndex> m_nearest;
};
