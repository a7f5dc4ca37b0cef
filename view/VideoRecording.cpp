// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoRecording.h"

#include "io/NativeBytes.h"

bool CVideoRecording::Start(const std::string& path, QSize size, QString& reason)
{
    const auto format = CVideoWriter::FormatOf(path);
    if (!format) {
        reason = QStringLiteral("The name must end in .mp4 or .webm.");
        return false;
    }
    m_path = path;
    m_size = size;
    m_file = std::make_unique<COutputFile>(path, COutputFile::Waits::Never);
    if (!m_file->Open()) {
        reason = QString::fromStdString(m_file->Reason());
        m_file.reset();
        return false;
    }
    m_writer =
        std::make_unique<CVideoWriter>(m_file->Stream(), *format, size.width(), size.height(),
                                       kFramesPerSecond, CVideoWriter::Encoding::Live);
    // The writer exists by now and Active() would report a recording, so a failure goes through
    // Stop, which clears both; above, with no writer yet, dropping the file is enough.
    if (!m_writer->Open()) {
        reason = QString::fromStdString(m_writer->ErrorText());
        Stop();
        return false;
    }
    // Started last, so that the time spent opening the file and the encoder does not count as
    // video.
    m_clock.start();
    return true;
}

void CVideoRecording::Show(const QImage& frame)
{
    if (!Active() || frame.isNull())
        return;
    const double due = static_cast<double>(m_clock.elapsed()) / 1000.0 * kFramesPerSecond;
    // A frame not yet due is dropped before the cost of copying or scaling: at 100 ms due is 2.5,
    // so with 3 frames written it returns.
    if (static_cast<double>(m_writer->Frames()) > due)
        return;
    m_last = frame.size() == m_size
                 ? frame.copy()
                 : frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    AddDueFrames(m_last);
}

void CVideoRecording::AddDueFrames(const QImage& sized)
{
    // Read once, so time spent encoding does not lengthen the loop. At 200 ms due is 5, and with 2
    // frames written the loop adds 4, up to 6 in all; at 0 ms it adds the first.
    const double due = static_cast<double>(m_clock.elapsed()) / 1000.0 * kFramesPerSecond;
    while (static_cast<double>(m_writer->Frames()) <= due && m_writer->AddFrame(sized)) {
    }
}

bool CVideoRecording::Finish(QString& reason)
{
    if (!Active())
        return true;
    // The picture on screen stays in the video until now: it lasts as long as the recording.
    if (!m_last.isNull())
        AddDueFrames(m_last);
    // A file that failed says why; a video the encoder could not end does not replace the old.
    const bool encoded = m_writer->Close();
    bool done = false;
    if (!m_file->Finish())
        reason = QString::fromStdString(m_file->Reason());
    else if (!encoded)
        reason = QString::fromStdString(m_writer->ErrorText());
    else if (!m_file->Replace())
        reason = QString::fromStdString(m_file->Reason());
    else
        done = true;
    Stop();
    return done;
}

void CVideoRecording::Stop()
{
    // Read before the writer goes, so Frames() still gives the count afterwards. The writer is
    // dropped before the file, whose stream it was given.
    m_lastFrames = m_writer ? m_writer->Frames() : 0;
    m_writer.reset();
    m_last = QImage();
    if (m_file)
        m_file->Discard();
    m_file.reset();
}
