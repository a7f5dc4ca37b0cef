// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a lesson file: the reader refuses them with a line inside the text, or reads a
// lesson whose text reads back to the same lesson and is written again to the same bytes.

#include "lesson/LessonText.h"
#include "sim/Leapfrog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::unique_ptr<CPropagator> MakeLeapfrog()
{
    return std::make_unique<CLeapfrog>();
}

// The program's scheme names, each with the leapfrog's clock: the reader asks no more of them.
constexpr Scheme kSchemes[] = {
    {CLeapfrog::kName, MakeLeapfrog, CLeapfrog::StepsToReach, "", ""},
    {"split-operator", MakeLeapfrog, CLeapfrog::StepsToReach, "", ""},
    {"crank-nicolson", MakeLeapfrog, CLeapfrog::StepsToReach, "", ""},
};

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LessonReading reading = ReadLesson(text, kSchemes);
    if (!reading.lesson) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (reading.problem.empty() || reading.line < 0 || reading.line > lines)
            Fault("a refusal without a problem, or at a line outside the text");
        return 0;
    }
    const std::string written = LessonText(*reading.lesson);
    const LessonReading again = ReadLesson(written, kSchemes);
    if (!again.lesson || !(*again.lesson == *reading.lesson))
        Fault("a lesson that does not read back from its own text");
    if (LessonText(*again.lesson) != written)
        Fault("a lesson's text that is not written again to the same bytes");
    return 0;
}
