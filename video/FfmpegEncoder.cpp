// SPDX-License-Identifier: GPL-3.0-or-later
#include "FfmpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Turns QImages into H.264 in MP4 or VP9 in WebM and writes the bytes to a std::ostream through
// two callbacks. Open builds the chain of converter, encoder, muxer and stream, and writes the
// header. AddFrame converts and numbers one picture, and Encode passes it on and moves each
// finished packet to the muxer. Close drains the encoder and writes the trailer. A failure is kept
// in m_error, after which AddFrame refuses further pictures.
constexpr int kIoBufferSize = 1 << 16;

std::string FfmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The stream seen by FFmpeg's I/O: writes, and seeks where the stream can.
int WritePacket(void* opaque, std::uint8_t* bytes, int count)
{
    auto& out = *static_cast<std::ostream*>(opaque);
    out.write(reinterpret_cast<const char*>(bytes), count);
    return out ? count : AVERROR(EIO);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
{
    auto& out = *static_cast<std::ostream*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0)
        return -1;
    const auto direction = whence == SEEK_CUR   ? std::ios::cur
                           : whence == SEEK_END ? std::ios::end
                                                : std::ios::beg;
    out.seekp(offset, direction);
    const std::streampos at = out.tellp();
    return out && at != std::streampos(-1) ? static_cast<std::int64_t>(at) : -1;
}

}  // namespace

// Owns FFmpeg's objects, so a failed Open can return at once from any step: the pointers start
// null, and the free functions accept null. The stream belongs to format and goes with it.
struct CFfmpegEncoder::Codec
{
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVIOContext* io = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool headerWritten = false;

    ~Codec()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scale);
        avcodec_free_context(&encoder);
        if (io != nullptr) {
            // FFmpeg may have replaced the buffer given to it in Open, so the one io holds now is
            // freed; avio_context_free leaves it alone.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(format);
    }
};

CFfmpegEncoder::CFfmpegEncoder(std::ostream& out, const VideoSettings& settings)
    : m_out(out),
      m_settings(settings)
{
}

CFfmpegEncoder::~CFfmpegEncoder() = default;

bool CFfmpegEncoder::Fail(const std::string& what, int code)
{
    m_error = code == 0 ? what : what + ": " + FfmpegError(code);
    return false;
}

bool CFfmpegEncoder::Open()
{
    // The encoders' own notes are no business of a script's standard error; failures are said
    // by the caller, with FFmpeg's reason.
    av_log_set_level(AV_LOG_QUIET);
    m_codec = std::make_unique<Codec>();
    Codec& c = *m_codec;
    const bool mp4 = !m_settings.webM;
    const char* encoderName = mp4 ? "libx264" : "libvpx-vp9";
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (encoder == nullptr)
        return Fail(std::string("this FFmpeg has no ") + (mp4 ? "H.264" : "VP9") + " encoder (" +
                        encoderName + ")",
                    0);
    if (const int error =
            avformat_alloc_output_context2(&c.format, nullptr, mp4 ? "mp4" : "webm", nullptr);
        error < 0)
        return Fail("no video container", error);

    c.encoder = avcodec_alloc_context3(encoder);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.encoder == nullptr || c.frame == nullptr || c.packet == nullptr)
        return Fail("out of memory", 0);
    // 4:2:0 needs even sides.
    c.encoder->width = (m_settings.width + 1) & ~1;
    // Rounds up to even: 641 becomes 642, while 640 becomes 641 and then 640 again.
    c.encoder->height = (m_settings.height + 1) & ~1;
    const AVRational rate = av_d2q(m_settings.fps, 100000);
    // One tick is one frame: 25 fps gives a time base of 1/25, so AddFrame can use the frame's
    // number as its timestamp.
    c.encoder->time_base = av_inv_q(rate);
    c.encoder->framerate = rate;
    c.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // About two seconds' worth of frames between key frames: 25 fps gives 50. At 0.4 fps the
    // product 0.8 truncates to 0, which max raises to 1.
    c.encoder->gop_size = std::max(1, static_cast<int>(m_settings.fps * 2));
    c.encoder->color_range = AVCOL_RANGE_MPEG;
    c.encoder->colorspace = AVCOL_SPC_BT709;
    c.encoder->color_primaries = AVCOL_PRI_BT709;
    c.encoder->color_trc = AVCOL_TRC_BT709;
    if ((c.format->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* settings = nullptr;
    const bool live = m_settings.live;
    if (mp4) {
        av_dict_set(&settings, "preset", live ? "veryfast" : "medium", 0);
        av_dict_set(&settings, "tune", "animation", 0);
        av_dict_set(&settings, "crf", "20", 0);
    } else {
        av_dict_set(&settings, "crf", "30", 0);
        // With a bit rate of 0, crf alone governs VP9's quality instead of acting under a rate
        // limit.
        av_dict_set(&settings, "b", "0", 0);
        av_dict_set(&settings, "deadline", live ? "realtime" : "good", 0);
        av_dict_set(&settings, "cpu-used", live ? "8" : "5", 0);
        av_dict_set(&settings, "row-mt", "1", 0);
    }
    const int opened = avcodec_open2(c.encoder, encoder, &settings);
    av_dict_free(&settings);
    if (opened < 0)
        return Fail(std::string("the encoder ") + encoderName + " does not start", opened);

    c.stream = avformat_new_stream(c.format, nullptr);
    if (c.stream == nullptr)
        return Fail("out of memory", 0);
    c.stream->time_base = c.encoder->time_base;
    c.stream->avg_frame_rate = rate;
    if (const int error = avcodec_parameters_from_context(c.stream->codecpar, c.encoder); error < 0)
        return Fail("the encoder's parameters", error);

    // A pipe cannot seek: then MP4 goes in fragments, each with its own index.
    const bool seekable = m_out.tellp() != std::streampos(-1);
    // WritePacket and Seek judge by the stream's state, so an error bit left set here would make
    // the first write fail.
    m_out.clear();
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr)
        return Fail("out of memory", 0);
    c.io = avio_alloc_context(buffer, kIoBufferSize, 1, &m_out, nullptr, WritePacket,
                              seekable ? Seek : nullptr);
    if (c.io == nullptr) {
        av_free(buffer);
        return Fail("out of memory", 0);
    }
    c.io->seekable = seekable ? AVIO_SEEKABLE_NORMAL : 0;
    c.format->pb = c.io;
    AVDictionary* muxing = nullptr;
    // The index goes out first and empty, and each key frame opens a new fragment, so nothing
    // already written has to be changed later.
    if (mp4 && !seekable)
        av_dict_set(&muxing, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    const int header = avformat_write_header(c.format, &muxing);
    av_dict_free(&muxing);
    if (header < 0)
        return Fail("the video's header", header);
    c.headerWritten = true;

    c.frame->format = c.encoder->pix_fmt;
    c.frame->width = c.encoder->width;
    c.frame->height = c.encoder->height;
    if (const int error = av_frame_get_buffer(c.frame, 0); error < 0)
        return Fail("out of memory", error);
    // Both sizes are equal, so only the pixel format changes. BGR0 is the byte order of
    // Format_RGB32 on a little-endian machine.
    c.scale = sws_getContext(c.encoder->width, c.encoder->height, AV_PIX_FMT_BGR0, c.encoder->width,
                             c.encoder->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                             nullptr, nullptr, nullptr);
    if (c.scale == nullptr)
        return Fail("no colour conversion", 0);
    // The picture's full-range RGB into BT.709's limited range, as the stream is tagged.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Must agree with the colour tags set on the encoder above. 1 is full range for the source, 0
    // limited range for the result; brightness stays 0, and 1 << 16 is 1.0 in fixed point for
    // contrast and saturation.
    sws_setColorspaceDetails(c.scale, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return true;
}

bool CFfmpegEncoder::AddFrame(const QImage& picture)
{
    if (!m_error.empty() || !m_codec || !m_codec->headerWritten)
        return false;
    Codec& c = *m_codec;
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (frame.width() != c.encoder->width || frame.height() != c.encoder->height) {
        // An odd side: the last column or row once more.
        QImage padded(c.encoder->width, c.encoder->height, QImage::Format_RGB32);
        // A 5 x 3 picture becomes 6 x 4: row 3 repeats row 2, and column 5 repeats column 4.
        for (int y = 0; y < padded.height(); ++y) {
            const auto* from =
                reinterpret_cast<const QRgb*>(frame.constScanLine(std::min(y, frame.height() - 1)));
            auto* to = reinterpret_cast<QRgb*>(padded.scanLine(y));
            std::memcpy(to, from, sizeof(QRgb) * static_cast<std::size_t>(frame.width()));
            for (int x = frame.width(); x < padded.width(); ++x)
                to[x] = from[frame.width() - 1];
        }
        frame = padded;
    }
    // The encoder may still hold the previous picture's buffer for its look-ahead; then this gives
    // the frame a fresh one instead of overwriting it.
    if (const int error = av_frame_make_writable(c.frame); error < 0)
        return Fail("out of memory", error);
    const std::uint8_t* planes[] = {frame.constBits()};
    const int strides[] = {static_cast<int>(frame.bytesPerLine())};
    sws_scale(c.scale, planes, strides, 0, frame.height(), c.frame->data, c.frame->linesize);
    c.frame->pts = m_frames++;
    return Encode(false);
}

// One picture may yield no packet, or several, so packets are taken until the encoder asks for
// more input (EAGAIN) or, after the null frame, has none left (EOF).
bool CFfmpegEncoder::Encode(bool last)
{
    Codec& c = *m_codec;
    if (const int error = avcodec_send_frame(c.encoder, last ? nullptr : c.frame); error < 0)
        return Fail("the encoder failed", error);
    for (;;) {
        const int received = avcodec_receive_packet(c.encoder, c.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return Fail("the encoder failed", received);
        // The muxer may have changed the stream's time base when the header was written: at
        // 1/1000, frame 3 of a 25 fps video goes from 3 to 120.
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        const int written = av_interleaved_write_frame(c.format, c.packet);
        if (written < 0)
            return Fail("the video could not be written", written);
    }
}

// m_error is not tested before draining, so after a failed picture the file can still get its
// trailer, while the result stays false.
bool CFfmpegEncoder::Close()
{
    if (m_closed)
        return m_error.empty();
    m_closed = true;
    if (!m_codec || !m_codec->headerWritten)
        return false;
    if (!Encode(true))
        return false;
    if (const int error = av_write_trailer(m_codec->format); error < 0)
        return Fail("the video's index", error);
    avio_flush(m_codec->io);
    return m_error.empty();
}

// The name must match kMakeVideoEncoderName, and the symbol must be visible, for the loader's
// dlsym to find it. The settings are copied, but out must outlive the encoder.
extern "C" __attribute__((visibility("default"))) IVideoEncoder*
tavon_make_video_encoder(std::ostream* out, const VideoSettings* settings)
{
    return new CFfmpegEncoder(*out, *settings);
}
