// SPDX-License-Identifier: GPL-3.0-or-later
// A program ended by a signal while the one writer of files has a temporary file open (the
// window recording a video) leaves nothing beside the target, and ends by that signal.
#include "TempDirectory.h"

#include "io/OutputFile.h"
#include "io/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

TEST(TemporaryFilesTest, AnEndingSignalRemovesTheTemporaryFilesAndEndsByIt)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const TempDirectory directory;
        const std::string old = directory.Write("film.mp4", "the old film\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TemporaryFiles::RemoveOnEndingSignals();
            COutputFile first(old);
            COutputFile second((directory.Path() / "lesson.tavon-lesson").string());
            if (!first.Open() || !second.Open())
                ::_exit(3);
            first.Stream() << "half a film";
            first.Stream().flush();
            ::raise(signal);
            ::_exit(4);  // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1)
            << "only the old file, as it was";
        std::ifstream kept(old);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old film\n");
    }
}
