// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifWriter.h"

#include "plot/Colors.h"

#include <gif_lib.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The plot's colours first; the rest of the palette repeats the background.
constexpr std::array<QRgb, CGifWriter::kPaletteSize> kPalette = {
    kPlotBackgroundColor, kDensityColor, kPotentialColor, kAbsorbingBandColor,
    kPlotBackgroundColor, kPlotBackgroundColor, kPlotBackgroundColor, kPlotBackgroundColor,
};

// The palette index of a colour: its own, or the nearest one's for a colour of no plot.
GifPixelType PaletteIndex(QRgb pixel)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int k = 0; k < 4; ++k) {
        const int dr = qRed(pixel) - qRed(kPalette[k]);
        const int dg = qGreen(pixel) - qGreen(kPalette[k]);
        const int db = qBlue(pixel) - qBlue(kPalette[k]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return static_cast<GifPixelType>(best);
}

}  // namespace

int CGifWriter::Write(GifFileType* gif, const unsigned char* bytes, int count)
{
    auto* out = static_cast<std::ostream*>(gif->UserData);
    out->write(reinterpret_cast<const char*>(bytes), count);
    return *out ? count : 0;
}

CGifWriter::CGifWriter(std::ostream& out, int width, int height, double fps)
    : m_out(out),
      m_width(width),
      m_height(height),
      m_fps(fps)
{
    int error = 0;
    m_gif = EGifOpen(&m_out, &CGifWriter::Write, &error);
    if (m_gif == nullptr) {
        m_ok = false;
        return;
    }
    EGifSetGifVersion(m_gif, true);
    GifColorType colours[kPaletteSize];
    for (int k = 0; k < kPaletteSize; ++k)
        colours[k] = {static_cast<GifByteType>(qRed(kPalette[k])),
                      static_cast<GifByteType>(qGreen(kPalette[k])),
                      static_cast<GifByteType>(qBlue(kPalette[k]))};
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours);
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
    m_ok = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
           EGifPutImageDesc(m_gif, 0, 0, m_width, m_height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(m_width));
    for (int y = 0; y < m_height && m_ok; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        QRgb last = pixels[0];
        GifPixelType index = PaletteIndex(last);
        for (int x = 0; x < m_width; ++x) {
            if (pixels[x] != last) {
                last = pixels[x];
                index = PaletteIndex(last);
            }
            line[static_cast<std::size_t>(x)] = index;
        }
        m_ok = EGifPutLine(m_gif, line.data(), m_width) == GIF_OK;
    }
    return m_ok;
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
