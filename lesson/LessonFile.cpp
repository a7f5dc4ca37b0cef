// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonFile.h"

#include "io/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reads a whole lesson file into memory and hands its text to ReadLesson, so that files, pipes and
// standard input share one parser. Failures to open or read go through Unreadable, which marks
// them apart from faults in the text; LessonProblemText words either kind.
LessonReading Unreadable(const std::string& problem)
{
    LessonReading reading;
    reading.problem = problem;
    reading.unreadable = true;
    return reading;
}

}  // namespace

LessonReading ReadLessonFile(const std::string& path, std::span<const Scheme> schemes,
                             LessonFileKinds kinds)
{
    const bool standardInput = path == "-";
    // The deleter is a function pointer so that it can be swapped: standard input gets one that
    // leaves it open.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, std::fclose);
    if (standardInput) {
        file = {stdin, [](std::FILE*) { return 0; }};
    } else if (kinds == LessonFileKinds::RegularOnly) {
        std::string reason;
        FileHandle regular = OpenRegularFile(path, reason);
        if (!regular)
            return Unreadable("cannot be opened: " + reason);
        file.reset(regular.release());
    } else {
        file.reset(std::fopen(path.c_str(), "rb"));
    }
    if (!file)
        return Unreadable(std::string("cannot be opened: ") + std::strerror(errno));
    // One byte beyond the limit tells a file that is too large without reading all of it.
    std::string text(kLessonFileLimit + 1, '\0');
    std::size_t length = 0;
    // A pipe may deliver less than was asked for, so reading goes on until nothing comes or the
    // buffer is full.
    while (length < text.size()) {
        const std::size_t read =
            std::fread(text.data() + length, 1, text.size() - length, file.get());
        length += read;
        if (read == 0)
            break;
    }
    if (std::ferror(file.get()))
        return Unreadable(std::string("cannot be read: ") + std::strerror(errno));
    text.resize(length);
    return ReadLesson(text, schemes);
}

std::string LessonProblemText(const LessonReading& reading)
{
    if (reading.line <= 0)
        return reading.problem;
    return "line " + std::to_string(reading.line) + ": " + reading.problem;
}
