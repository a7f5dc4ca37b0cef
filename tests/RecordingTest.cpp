// SPDX-License-Identifier: GPL-3.0-or-later
// "Plik -> Nagraj film...": a video of the frames shown from the command until Stop, 25 a
// second of the clock; a failure names the path and the reason and leaves the old file.
#include "AppFixture.h"

#include "resources/Resource.h"

#include <QElapsedTimer>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The frames ffprobe decodes from the whole file.
int DecodedFrames(const std::string& path)
{
    std::FILE* pipe = ::popen(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                               "stream=nb_read_frames,width,height -of csv=p=0 '" +
                               path + "'")
                                  .c_str(),
                              "r");
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    int width = 0, height = 0, frames = -1;
    if (!read || std::sscanf(line, "%d,%d,%d", &width, &height, &frames) != 3)
        return -1;
    return frames;
}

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
