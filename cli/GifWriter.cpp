// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifWriter.h"

#include "plot/Colors.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The plot's colours first; the rest of the palette repeats the background.
constexpr std::array<QRgb, CGifWriter::kPaletteSize> kPalette = {
    kPlotBackgroundColor, kDensityColor,        kPotentialColor,      kAbsorbingBandColor,
    kPlotBackgroundColor, kPlotBackgroundColor, kPlotBackgroundColor, kPlotBackgroundColor,
};

// Blends of the teaching view's inks into a background, from the background to the ink, in
// `steps` steps (16: step 15 is the ink).
void AddBlends(std::vector<QRgb>& palette, QRgb ground, const std::vector<QRgb>& inks, int steps)
{
    for (const QRgb ink : inks) {
        for (int step = 0; step < steps; ++step) {
            const int last = steps - 1;
            const auto blend = [&](int from, int to) {
                return (from * (last - step) + to * step + last / 2) / last;
            };
            palette.push_back(qRgb(blend(qRed(ground), qRed(ink)), blend(qGreen(ground), qGreen(ink)),
                                   blend(qBlue(ground), qBlue(ink))));
        }
    }
}

// The teaching view's inks over its two backgrounds, each in 16 steps, the levels' ink last
// when they are drawn. With Re psi and Im psi or the phase, the picture holds more colours
// than fixed blends can cover (lines over every hue, lines across each other): the palette
// holds the backgrounds and the inks themselves, and each frame adds its own colours.
std::vector<QRgb> TeachingPalette(const CGifWriter::Palette& parts)
{
    std::vector<QRgb> inks = {kTeachingInkColor,    kTeachingDensityColor,  kTeachingPotentialColor,
                              kTeachingEnergyColor, kTeachingMomentumColor, kTeachingBandColor};
    if (parts.levels)
        inks.push_back(kTeachingLevelColor);
    std::vector<QRgb> palette;
    if (parts.realAndImaginary || parts.phase) {
        palette = {kPlotBackgroundColor};
        palette.insert(palette.end(), inks.begin(), inks.end());
        if (parts.realAndImaginary)
            palette.insert(palette.end(),
                           {kTeachingRealColor, kTeachingImaginaryColor, kTeachingZeroColor});
        return palette;
    }
    AddBlends(palette, kPlotBackgroundColor, inks, 16);
    AddBlends(palette, kTeachingBandColor, inks, 16);
    return palette;
}

// The largest difference of one channel between two colours.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

ColorMapObject* MakeColourMap(const std::vector<QRgb>& palette)
{
    std::vector<GifColorType> colours;
    for (const QRgb colour : palette)
        colours.push_back({static_cast<GifByteType>(qRed(colour)),
                           static_cast<GifByteType>(qGreen(colour)),
                           static_cast<GifByteType>(qBlue(colour))});
    return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

}  // namespace

int CGifWriter::Write(GifFileType* gif, const unsigned char* bytes, int count)
{
    auto* out = static_cast<std::ostream*>(gif->UserData);
    out->write(reinterpret_cast<const char*>(bytes), count);
    return *out ? count : 0;
}

CGifWriter::CGifWriter(std::ostream& out, int width, int height, double fps, Palette palette)
    : m_out(out),
      m_width(width),
      m_height(height),
      m_fps(fps),
      m_palette(!palette.teaching ? std::vector<QRgb>(kPalette.begin(), kPalette.end())
                                  : TeachingPalette(palette)),
      m_nSearched(!palette.teaching ? 4 : 256),
      m_adaptive(palette.teaching && (palette.realAndImaginary || palette.phase))
{
    m_nFixed = static_cast<int>(m_palette.size());
    if (m_adaptive)
        m_nSearched = m_nFixed;
    m_palette.resize(256, kPlotBackgroundColor);
    int error = 0;
    m_gif = EGifOpen(&m_out, &CGifWriter::Write, &error);
    if (m_gif == nullptr) {
        m_ok = false;
        return;
    }
    EGifSetGifVersion(m_gif, true);
    ColorMapObject* map = MakeColourMap(m_palette);
    m_ok = map != nullptr && EGifPutScreenDesc(m_gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Loop for ever (the Netscape application extension).
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoop[] = {1, 0, 0};
    m_ok = m_ok && EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(m_gif, 11, kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(m_gif, 3, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(m_gif) == GIF_OK;
}

CGifWriter::~CGifWriter()
{
    if (m_gif != nullptr)
        Close();
}

bool CGifWriter::AddFrame(const QImage& frame)
{
    if (!m_ok)
        return false;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, NextDelay(), NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ColorMapObject* local = m_adaptive ? FrameColours(frame) : nullptr;
    m_ok = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
           EGifPutImageDesc(m_gif, 0, 0, m_width, m_height, false, local) == GIF_OK;
    GifFreeMapObject(local);
    std::vector<GifPixelType> line(static_cast<std::size_t>(m_width));
    for (int y = 0; y < m_height && m_ok; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        QRgb last = pixels[0];
        GifPixelType index = IndexOf(last);
        for (int x = 0; x < m_width; ++x) {
            if (pixels[x] != last) {
                last = pixels[x];
                index = IndexOf(last);
            }
            line[static_cast<std::size_t>(x)] = index;
        }
        m_ok = EGifPutLine(m_gif, line.data(), m_width) == GIF_OK;
    }
    return m_ok;
}

ColorMapObject* CGifWriter::FrameColours(const QImage& frame)
{
    // The palette's free tail takes this frame's most frequent colours that the inks and their
    // blends miss (where two inks cross or antialias into each other), so that every element
    // keeps its colour; a colour close to one taken already is left to it.
    m_palette.resize(m_nFixed);
    m_nearest.clear();
    std::unordered_map<QRgb, int> missed;
    for (int y = 0; y < m_height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const QRgb pixel = pixels[x] | 0xFF000000u;
            if (ChannelDistance(pixel, m_palette[IndexOf(pixel)]) > kCloseEnough)
                ++missed[pixel];
        }
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [colour, count] : missed)
        byCount.emplace_back(count, colour);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [count, colour] : byCount) {
        if (static_cast<int>(m_palette.size()) == 256)
            break;
        const bool covered = std::any_of(m_palette.begin() + m_nFixed, m_palette.end(),
                                         [&](QRgb taken) {
                                             return ChannelDistance(colour, taken) <= kCloseEnough;
                                         });
        if (!covered)
            m_palette.push_back(colour);
    }
    m_nSearched = static_cast<int>(m_palette.size());
    m_palette.resize(256, kPlotBackgroundColor);
    m_nearest.clear();
    return MakeColourMap(m_palette);
}

GifPixelTypeIndex CGifWriter::IndexOf(QRgb pixel)
{
    const auto known = m_nearest.find(pixel);
    if (known != m_nearest.end())
        return known->second;
    int best = 0;
    int bestDistance = 1 << 30;
    for (int k = 0; k < m_nSearched; ++k) {
        const int dr = qRed(pixel) - qRed(m_palette[static_cast<std::size_t>(k)]);
        const int dg = qGreen(pixel) - qGreen(m_palette[static_cast<std::size_t>(k)]);
        const int db = qBlue(pixel) - qBlue(m_palette[static_cast<std::size_t>(k)]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    const auto index = static_cast<GifPixelTypeIndex>(best);
    m_nearest.emplace(pixel, index);
    return index;
}

int CGifWriter::NextDelay()
{
    // Frame k ends at round((k + 1) 100 / fps) hundredths: the delays add up to the asked rate
    // (8, 9, 8, 8, 9, ... at 12 frames a second) instead of repeating one rounded delay.
    const auto end = [this](std::int64_t k) {
        return std::llround(static_cast<double>(k) * 100.0 / m_fps);
    };
    const auto delay = static_cast<int>(end(m_frames + 1) - end(m_frames));
    ++m_frames;
    return delay;
}

bool CGifWriter::Close()
{
    if (m_gif == nullptr)
        return m_ok;
    int error = 0;
    const bool closed = EGifCloseFile(m_gif, &error) == GIF_OK;
    m_gif = nullptr;
    m_ok = m_ok && closed;
    return m_ok;
}
