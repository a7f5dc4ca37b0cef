// SPDX-License-Identifier: GPL-3.0-or-later
// tavon-batch --video: every frame decodable, the colours of the pictures, smaller than the
// GIF, memory flat in the frame count, and written in place into what is not a regular file.
#include "BatchProcess.h"
#include "TempDirectory.h"
#include "VideoFrames.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The tunnelling lesson's barrier, in the teaching view.
std::vector<std::string> Tunnelling(const std::string& steps, const std::string& size)
{
    return {"--potential", "barrier",  "--points", "2000", "--strength", "1.2",
            "--absorb",    "0.1",      "--steps",  steps,  "--every",    "100",
            "--view",      "teaching", "--size",   size};
}

// The largest resident memory of the children waited for so far, in kB.
long ChildrenPeakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// Ten seconds at 25 frames a second, 1280 x 720: 251 frames (the start and every 100 steps),
// each decodable, the file much smaller than the same GIF, and its last frame the colours of
// the picture of the last step.
TEST(VideoTest, ATeachingViewVideoIsSmallAndItsFramesAreThePictures)
{
    TempDirectory directory;
    const std::string mp4 = (directory.Path() / "tunnelling.mp4").string();
    const std::string gif = (directory.Path() / "tunnelling.gif").string();
    const std::string png = (directory.Path() / "last.png").string();
    std::vector<std::string> options = Tunnelling("25000", "1280x720");
    options.insert(options.end(), {"--theory", "--video", mp4, "--gif", gif, "--png", png});
    RunBatch(options);

    EXPECT_EQ(DecodedFrames(mp4), 251);
    EXPECT_EQ(DecodingErrors(mp4), "");
    EXPECT_EQ(Output("ffprobe -v error -select_streams v:0 -show_entries "
                     "stream=codec_name,pix_fmt,width,height,r_frame_rate -of csv=p=0 '" +
                     mp4 + "'"),
              "h264,1280,720,yuv420p,25/1\n");
    EXPECT_LT(std::filesystem::file_size(mp4), std::filesystem::file_size(gif) / 4);

    const ColourDistance last =
        Distance(DecodedFrame(mp4, 250, directory),
                 QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
    EXPECT_LT(last.mean, 2.0) << last.farShare;
    EXPECT_LT(last.farShare, 0.02) << last.mean;
}

// WebM with VP9, the phase's colours that a GIF's palette cannot keep, an odd size (padded to
// even sides and shown at the picture's own) and a frame rate of 12.5.
TEST(VideoTest, AWebMVideoKeepsThePhasesColours)
{
    TempDirectory directory;
    const std::string webm = (directory.Path() / "phase.WEBM").string();
    const std::string png = (directory.Path() / "last.png").string();
    std::vector<std::string> options = Tunnelling("3000", "641x361");
    options.insert(options.end(),
                   {"--phase-colours", "--fps", "12.5", "--video", webm, "--png", png});
    RunBatch(options);

    EXPECT_EQ(DecodedFrames(webm), 31);
    EXPECT_EQ(DecodingErrors(webm), "");
    EXPECT_EQ(Output("ffprobe -v error -select_streams v:0 -show_entries "
                     "stream=codec_name,r_frame_rate -of csv=p=0 '" +
                     webm + "'"),
              "vp9,25/2\n");
    const QImage decoded = DecodedFrame(webm, 30, directory);
    const QImage picture =
        QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(642, 362));
    const ColourDistance last = Distance(decoded.copy(0, 0, 641, 361), picture);
    // The phase turns through its hues every few pixels, finer than 4:2:0's chroma.
    EXPECT_LT(last.mean, 3.0) << last.farShare;
    EXPECT_LT(last.farShare, 0.05) << last.mean;
}

// Twenty times the frames need no more memory: frames are encoded as they come. (A thousand
// frames kept would take 900 MB; the sanitizer's quarantine of freed memory is kept small, so
// that what it holds back does not pass for growth.)
TEST(VideoTest, MemoryDoesNotGrowWithTheFrames)
{
    TempDirectory directory;
    const std::string mp4 = (directory.Path() / "film.mp4").string();
    const auto run = [&](const std::string& steps) {
        std::string command =
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1\" '" +
            std::string(TAVON_BATCH_PATH) + "'";
        std::vector<std::string> options = Tunnelling(steps, "640x360");
        options.insert(options.end(), {"--video", mp4});
        for (const std::string& option : options)
            command += " '" + option + "'";
        int status = -1;
        Output(command + " 2>&1", &status);
        EXPECT_EQ(status, 0) << command;
    };
    run("5000");
    const long afterShort = ChildrenPeakKilobytes();
    run("105000");
    EXPECT_EQ(DecodedFrames(mp4), 1051);
    // The peak over both runs: the longer run's, should it need more.
    EXPECT_LT(ChildrenPeakKilobytes(), afterShort + 50 * 1024);
}

// A named pipe is written in place, never replaced, and its MP4 in fragments, which need no
// seeking back; a device is written in place and its failure names the path and the reason.
TEST(VideoTest, APipeGetsAFragmentedVideoAndAFullDeviceFails)
{
    TempDirectory directory;
    const std::string pipe = (directory.Path() / "stream.mp4").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string copy = (directory.Path() / "copy.mp4").string();
    std::thread reader([&] { Output("cat '" + pipe + "' > '" + copy + "'"); });
    std::vector<std::string> options = Tunnelling("2000", "320x200");
    options.insert(options.end(), {"--video", pipe});
    RunBatch(options);
    reader.join();
    EXPECT_EQ(DecodedFrames(copy), 21);
    EXPECT_EQ(DecodingErrors(copy), "");
    struct stat status
    {
    };
    ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    const std::string full = (directory.Path() / "full.mp4").string();
    std::filesystem::create_symlink("/dev/full", full);
    options = Tunnelling("2000", "320x200");
    options.insert(options.end(), {"--video", full});
    int exit = 0;
    const std::string said = Output(
        "'" TAVON_BATCH_PATH "' " +
            [&] {
                std::string joined;
                for (const std::string& option : options)
                    joined += "'" + option + "' ";
                return joined;
            }() +
            "2>&1 >/dev/null",
        &exit);
    EXPECT_EQ(exit, 1);
    EXPECT_NE(said.find("cannot write " + full), std::string::npos) << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_symlink(full));
}

// FFmpeg's libraries come with the video module, which only a video opens: a copy of the
// program without the module beside it still runs, and a video fails with the module's path and
// the system's reason, leaving no file.
TEST(VideoTest, WithoutTheVideoModuleOnlyVideosFail)
{
    TempDirectory directory;
    std::filesystem::create_directory(directory.Path() / "bin");
    const std::filesystem::path program = directory.Path() / "bin" / "tavon-batch";
    std::filesystem::copy_file(TAVON_BATCH_PATH, program);
    const std::string csv = (directory.Path() / "run.csv").string();
    const std::string video = (directory.Path() / "run.mp4").string();
    const std::string run = "'" + program.string() + "' --potential barrier --steps 20 ";
    int exit = -1;
    Output(run + "--csv '" + csv + "' 2>/dev/null", &exit);
    EXPECT_EQ(exit, 0);
    EXPECT_TRUE(std::filesystem::exists(csv));
    const std::string said = Output(run + "--video '" + video + "' 2>&1 >/dev/null", &exit);
    EXPECT_EQ(exit, 1);
    EXPECT_NE(said.find("cannot write " + video + ": the video module cannot be loaded: " +
                        (directory.Path() / "bin").string() + "/../"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(video));
}

// The program started by its bare name from the PATH, in another folder, finds the module
// beside its own file.
TEST(VideoTest, AProgramStartedFromThePathFindsItsVideoModule)
{
    TempDirectory directory;
    const std::string folder = std::filesystem::path(TAVON_BATCH_PATH).parent_path().string();
    int exit = -1;
    const std::string said =
        Output("cd '" + directory.Path().string() + "' && PATH='" + folder +
                   "':\"$PATH\" tavon-batch --potential barrier --steps 200 --video run.mp4 "
                   "2>&1 >/dev/null",
               &exit);
    EXPECT_EQ(exit, 0) << said;
    EXPECT_EQ(DecodedFrames((directory.Path() / "run.mp4").string()), 3);
}
