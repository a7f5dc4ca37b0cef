// SPDX-License-Identifier: GPL-3.0-or-later
// "Plik -> Nagraj film...": a video of the frames shown from the command until Stop, 25 a
// second of the clock; a failure names the path and the reason and leaves the old file.
#include "AppFixture.h"
#include "VideoFrames.h"

#include "resources/Resource.h"

#include <QElapsedTimer>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class RecordingTest : public AppFixture
{
protected:
    // Lets the run draw its frames for this long.
    void RunFor(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            view->IdleTick();
    }
    bool Recording() const { return frame->FindMenuItem(ID_PLIK_NAGRAJ_FILM)->isChecked(); }
    void ShowMenu()
    {
        emit qobject_cast<QMenu*>(frame->FindMenuItem(ID_PLIK_NAGRAJ_FILM)->parent())
            ->aboutToShow();
    }
};

}  // namespace

TEST_F(RecordingTest, RecordsTheFramesShownUntilStop)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 1000, 0.8, BoundaryFixed));
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    const std::string path = (directory.Path() / "lesson.mp4").string();
    answer = QString::fromStdString(path);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Run().m_bRunning, 1) << "recording starts the run";
    ShowMenu();
    EXPECT_TRUE(Recording());
    EXPECT_FALSE(std::filesystem::exists(path)) << "the file appears when the recording ends";

    RunFor(1000);
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    ShowMenu();
    EXPECT_FALSE(Recording());
    EXPECT_TRUE(boxes.empty());
    // About 25 frames in the second, whatever the rate the frames were drawn at.
    const int frames = DecodedFrames(path);
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 30);
}

TEST_F(RecordingTest, ChoosingItAgainEndsTheRecordingOfARunThatEnded)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    const std::string path = (directory.Path() / "oscillator.webm").string();
    answer = QString::fromStdString(path);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    RunFor(300);
    Run().m_bRunning = 0;  // the run's own end: Stop is no longer offered
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    EXPECT_EQ(dialogs.size(), 1u) << "no second file dialog";
    EXPECT_GE(DecodedFrames(path), 5);
}

TEST_F(RecordingTest, AFailureNamesThePathAndKeepsTheOldFile)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    answer = QString::fromStdString((directory.Path() / "no" / "such" / "film.mp4").string());
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("film.mp4")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("No such file or directory")) << boxes[0].text.toStdString();
    ShowMenu();
    EXPECT_FALSE(Recording());

    // A named pipe nobody reads: refused at once, the window's thread never waits on it.
    const std::filesystem::path pipe = directory.Path() / "pipe.mp4";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    answer = QString::fromStdString(pipe.string());
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains("No such device or address")) << boxes[1].text.toStdString();
    boxes.erase(boxes.begin() + 1);
    std::filesystem::remove(pipe);

    answer = QString::fromStdString((directory.Path() / "film.avi").string());
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains(".mp4")) << boxes[1].text.toStdString();

    // A file beyond the size limit: the old one stays as it was.
    const std::string old = directory.Write("kept.mp4", "the old film\n");
    answer = QString::fromStdString(old);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit saved = limit;
    limit.rlim_cur = 1000;
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RunFor(300);
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[2].text.contains("kept.mp4")) << boxes[2].text.toStdString();
    EXPECT_TRUE(boxes[2].text.contains("File too large")) << boxes[2].text.toStdString();
    std::ifstream kept(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old film\n");
}

// A lesson recorded to its end: the recording ends by itself, its last picture held for two
// seconds, the video as long as the recording lasted, ending with the lesson's last picture;
// Space after the end runs nothing.
TEST_F(RecordingTest, ALessonsRecordingEndsWithTheLessonItsLastPictureHeld)
{
    const std::string lesson = std::string(TAVON_LESSONS_DIR) + "/08-free-packet.tavon-lesson";
    ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(lesson)));
    view->SetSpeed(20.0);  // the lesson in about a second
    const std::string path = (directory.Path() / "lesson.mp4").string();
    answer = QString::fromStdString(path);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_NAGRAJ_FILM));
    qint64 ended = -1;
    while (clock.elapsed() < 15000) {
        view->IdleTick();
        QCoreApplication::processEvents();
        if (ended < 0 && Run().EndReached())
            ended = clock.elapsed();
        ShowMenu();
        if (!Recording())
            break;
    }
    const qint64 recorded = clock.elapsed();
    ASSERT_GE(ended, 0) << "the lesson ended";
    EXPECT_FALSE(Recording()) << "the recording ends with the lesson";
    // The hold's timer may come late on a busy machine, never early.
    EXPECT_GE(recorded - ended, CVideoRecording::kEndHeldMilliseconds - 100);
    EXPECT_LE(recorded - ended, CVideoRecording::kEndHeldMilliseconds + 1000);
    EXPECT_TRUE(boxes.empty());
    const int frames = DecodedFrames(path);
    // Within a tenth (at least a quarter of a second): the loop's last turn, on a busy machine,
    // comes late.
    const double expected = recorded * CVideoRecording::kFramesPerSecond / 1000.0;
    EXPECT_NEAR(frames, expected, std::max(6.0, 0.1 * expected))
        << "the video lasts as long as the recording did";
    const QImage last = DecodedFrame(path, frames - 1, directory);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(Distance(last, shown.scaled(last.size())).mean, 4.0) << "the lesson's last picture";
    const std::int64_t steps = Simulation().StepCount();
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_LICZ)) << "Licz (Space) is not offered at the end";
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_KROK));
    view->IdleTick();
    EXPECT_EQ(Run().m_bRunning, 0) << "the lesson stays at its end";
    EXPECT_EQ(Simulation().StepCount(), steps);
}
