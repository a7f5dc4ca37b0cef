// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/OutputFile.h"
#include "video/VideoWriter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// A video of what the window shows, as the class saw it: the frames drawn are sampled 25 times
// a second of the clock (a frame shown for longer is repeated, frames drawn faster are left
// out, and a picture that stands still, a stopped run, is held until the recording ends), so
// that the video lasts as long as the recording did; encoded as they come and written through
// the one writer of files, so the target is replaced only when the recording ends well.
class CVideoRecording
{
public:
    static constexpr double kFramesPerSecond = 25.0;
    // How long the last picture of a lesson that ends while it is recorded stays in the video.
    static constexpr int kEndHeldMilliseconds = 2000;

    // Starts recording frames of this size into the path (.mp4 or .webm); false, with the
    // reason, when the file cannot be written or the name is of neither kind.
    bool Start(const std::string& path, QSize size, QString& reason);
    bool Active() const { return m_writer != nullptr; }
    const std::string& Path() const { return m_path; }
    // The frame on screen now; one of another size is scaled to the recording's.
    void Show(const QImage& frame);
    // Ends the recording, the last picture held until now, and puts the file in place; false,
    // with the reason, when anything failed (the old file stays as it was).
    bool Finish(QString& reason);
    std::int64_t Frames() const { return m_writer ? m_writer->Frames() : m_lastFrames; }

private:
    void Stop();
    // The frames due by the clock, of this picture.
    void AddDueFrames(const QImage& sized);

    std::string m_path;
    std::unique_ptr<COutputFile> m_file;
    std::unique_ptr<CVideoWriter> m_writer;
    QSize m_size;
    QImage m_last;  // the last picture shown, at the recording's size
    QElapsedTimer m_clock;
    std::int64_t m_lastFrames = 0;
};
