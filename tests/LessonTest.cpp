// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons as text: a lesson reads back to the same lesson and is written again to the same
// bytes; a hostile text is refused with the line it is wrong at.
#include "lesson/LessonText.h"
#include "schemes/ProgramSchemes.h"
#include "session/Session.h"
#include "sim/ExperimentText.h"
#include "sim/Observables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One lesson holding much of what the text format can carry: texts under two languages, a note
// with an empty line in its middle and letters beyond ASCII, parts of the picture, a speed, live
// controls and a potential given as samples. The round trip and the cut-short test both start from
// it, so a field added to Lesson is worth setting here too.
Lesson FullLesson()
{
    Lesson lesson;
    lesson.titles[""] = "Studnia kwadratowa: drabina poziomów";
    lesson.titles["en"] = "The square well's ladder";
    lesson.notes[""] = "Pierwsza linia.\n\nTrzecia, po pustej: ąęłńóśźż.";
    lesson.notes["en"] = "One line.";
    lesson.picture.teachingView = true;
    lesson.picture.Show(TeachingPart::EnergyLevels, true);
    lesson.picture.Show(TeachingPart::MomentumPanel, true);
    // The sum is the double 0.30000000000000004, so a writer that rounded the speed to a few
    // digits would read back as 0.3 and fail the comparison.
    lesson.pace.speed = 0.1 + 0.2;  // not the decimal it looks like
    lesson.liveControls = true;
    // 80 of the 400 samples, 160 to 239, lie at -0.05 and the rest at 0: the well takes the middle
    // fifth of the box.
    std::vector<double> well(400, 0.0);
    for (std::size_t i = 160; i < 240; ++i)
        well[i] = -0.05;
    lesson.experiment = Experiment::ForSamples(PresetKind::File, well, BoundaryFixed);
    lesson.experiment.timeStep = 5e-8;
    lesson.experiment.physics.start = 0.25;
    lesson.experiment.initial = {InitialState::Kind::State, 2, 1};
    lesson.experiment.length = {RunLength::Kind::Time, 0, 0.01};
    return lesson;
}

// The counterpart of FullLesson: a preset's barrier instead of samples, a title in one language,
// no notes, and a pace given by its three numbers with a speed of 0.0.
Lesson ClassicLesson()
{
    Lesson lesson;
    lesson.titles[""] = "Bariera";
    lesson.pace = {0.0, 50, 20};
    lesson.experiment = Experiment::ForPreset(PresetKind::Barrier, 2000, 1.2, BoundaryFixed);
    lesson.experiment.physics.absorbingWidth = 0.1;
    lesson.experiment.length = {RunLength::Kind::Auto, 0, 0.0};
    return lesson;
}

}  // namespace

TEST(LessonTextTest, ALessonReadsBackAndIsWrittenAgainToTheSameBytes)
{
    // Each lesson is written, read and written again. Comparing the lessons catches a value that
    // is lost or rounded; comparing the texts catches one that reads the same but is written
    // differently the second time.
    for (const Lesson& lesson : {FullLesson(), ClassicLesson()}) {
        const std::string text = LessonText(lesson);
        const LessonReading reading = ReadLesson(text, ProgramSchemes());
        ASSERT_TRUE(reading.lesson) << reading.line << ": " << reading.problem << "\n" << text;
        EXPECT_TRUE(*reading.lesson == lesson) << text;
        EXPECT_EQ(LessonText(*reading.lesson), text);
    }
}

// The shipped lessons are written as the program writes them: opened and saved again, each is
// the same bytes, and each has its title and notes in Polish and English.
TEST(LessonTextTest, EveryShippedLessonIsWrittenAgainToTheSameBytes)
{
    int lessons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAVON_LESSONS_DIR)) {
        // Binary mode keeps the file's line ends as they are on every platform, which a comparison
        // byte for byte needs.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        const LessonReading reading = ReadLesson(text, ProgramSchemes());
        ASSERT_TRUE(reading.lesson)
            << entry.path() << ": " << reading.line << ": " << reading.problem;
        EXPECT_EQ(LessonText(*reading.lesson), text) << entry.path();
        for (const char* language : {"", "en"}) {
            EXPECT_EQ(reading.lesson->titles.count(language), 1u)
                << entry.path() << " " << language;
            EXPECT_EQ(reading.lesson->notes.count(language), 1u) << entry.path() << " " << language;
        }
        ++lessons;
    }
    // Without the count an empty directory would pass, since the loop would check nothing. A
    // lesson added to the directory changes this number, and also the one the window's menu test
    // expects.
    EXPECT_EQ(lessons, 8);
}

// A lesson the program writes ends with its end line: cut short anywhere, even at a line's end
// ("strength 10" cut to "strength 1"), it is refused, naming the cut; a version 1 lesson, which
// has no end line, is read as before.
TEST(LessonTextTest, ALessonCutShortAnywhereIsRefused)
{
    // The two assertions below fix the lengths the rest of the test cuts by: 15 bytes for the
    // first line and 17 for the end line, line ends included.
    const std::string text = LessonText(FullLesson());
    ASSERT_EQ(text.substr(0, 15), "tavon-lesson 2\n");
    ASSERT_EQ(text.substr(text.size() - 17), "end tavon-lesson\n");
    EXPECT_TRUE(ReadLesson(text.substr(0, text.size() - 1), ProgramSchemes()).lesson)
        << "the last line end is not needed";
    // The cuts run from nothing up to all but the last two bytes. Leaving off just the last byte
    // is the case accepted above, so the loop stops before it.
    for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
        const LessonReading reading = ReadLesson(text.substr(0, cut), ProgramSchemes());
        ASSERT_FALSE(reading.lesson) << "cut after " << cut << " bytes:\n" << text.substr(0, cut);
    }
    // Exactly the end line is gone here and every other line is whole, so its absence is the one
    // thing left to report.
    const LessonReading cut = ReadLesson(text.substr(0, text.size() - 17), ProgramSchemes());
    EXPECT_NE(cut.problem.find("cut short"), std::string::npos) << cut.problem;

    // The same lesson as version 1 would hold it: no end line, and a first line of the same 14
    // characters with another digit, so that the rest of the text is unchanged.
    std::string old = text.substr(0, text.size() - 17);
    old.replace(0, 14, "tavon-lesson 1");
    const LessonReading reading = ReadLesson(old, ProgramSchemes());
    ASSERT_TRUE(reading.lesson) << reading.line << ": " << reading.problem;
    EXPECT_TRUE(*reading.lesson == FullLesson());
    EXPECT_EQ(LessonText(*reading.lesson), text) << "written again in the present version";
}

// A language with no entry of its own, such as "de" or "pt_BR", gets the text stored under the
// empty key. A lesson with no texts at all gives an empty title rather than an error.
TEST(LessonTextTest, TextsFallBackToTheProgramsOwnLanguage)
{
    const Lesson lesson = FullLesson();
    EXPECT_EQ(lesson.Title("en"), "The square well's ladder");
    EXPECT_EQ(lesson.Title("de"), "Studnia kwadratowa: drabina poziomów");
    EXPECT_EQ(lesson.Notes("pt_BR"), lesson.notes.at(""));
    EXPECT_EQ(Lesson{}.Title("en"), "");
}

// Comments, empty lines, Windows line ends and keys in any order are read like the program's
// own text.
TEST(LessonTextTest, AHandWrittenLessonIsRead)
{
    // The English title comes before the program's own and the speed before the view, to show that
    // order does not matter. Version 1 is what lets the text stop without an end line.
    const std::string text = "tavon-lesson 1\r\n# for the Tuesday class\r\n\r\nspeed 2\r\n"
                             "view teaching\r\ntitle.en Free packet\r\ntitle Swobodna paczka\r\n"
                             "tavon-experiment 1\r\npotential barrier\r\nstrength 0\r\n";
    const LessonReading reading = ReadLesson(text, ProgramSchemes());
    ASSERT_TRUE(reading.lesson) << reading.line << ": " << reading.problem;
    EXPECT_EQ(reading.lesson->Title("en"), "Free packet");
    EXPECT_EQ(reading.lesson->pace.speed, 2.0);
    EXPECT_TRUE(reading.lesson->picture.teachingView);
    // A strength of 0 written in the text is kept as a value, while points, which the text leaves
    // out, is filled in from the barrier preset.
    EXPECT_EQ(reading.lesson->experiment.strength, 0.0);
    EXPECT_EQ(reading.lesson->experiment.points, 500);  // the preset's own
}

// One refused text and what the refusal must say. The line counts from 1; 0 stands for a problem
// with the text as a whole. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct HostileLesson
{
    const char* name;
    std::string text;
    int line;
    const char* problem;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileLesson. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const HostileLesson& hostile, std::ostream* out)
{
    *out << hostile.name;
}

class LessonRefusalTest : public testing::TestWithParam<HostileLesson>
{
};

TEST_P(LessonRefusalTest, NamesTheLineAndStartsNothing)
{
    const HostileLesson& c = GetParam();
    const LessonReading reading = ReadLesson(c.text, ProgramSchemes());
    EXPECT_FALSE(reading.lesson);
    EXPECT_EQ(reading.line, c.line);
    EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
    // The cast matters where char is signed: a byte from 0x80 up, as in UTF-8 text, would be
    // negative there and count as a control character.
    EXPECT_TRUE(std::none_of(reading.problem.begin(), reading.problem.end(),
                             [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f; }))
        << "the problem quotes the text with its controls escaped";
}

namespace {

// The shortest experiment the reader accepts. Rows append it so that the line they test is the
// only thing wrong with the text.
const std::string kExperiment = "tavon-experiment 1\npotential barrier\n";

std::vector<HostileLesson> HostileLessons()
{
    std::string manyNotes = "tavon-lesson 1\n";
    for (int i = 0; i < kLessonNotesLinesLimit + 1; ++i)
        manyNotes += "notes line\n";
    // The codes run aa, ab, ac and so on, one letter for each pass, so they stay valid only while
    // the limit is at most 25.
    std::string manyLanguages = "tavon-lesson 1\n";
    for (int i = 0; i < kLessonLanguagesLimit + 1; ++i)
        manyLanguages += std::string("title.a") + static_cast<char>('a' + i) + " x\n";
    return {
        {"Empty", "", 1, "empty"},
        {"AnExperimentAlone", kExperiment, 1, "does not start with \"tavon-lesson 1\""},
        {"FutureVersion", "tavon-lesson 3\n" + kExperiment, 1, "newer than this program reads"},
        {"NoExperiment", "tavon-lesson 1\ntitle x\n", 2, "has no experiment"},
        {"UnknownKey", "tavon-lesson 1\ncolour red\n" + kExperiment, 2, "no key is named 'colour'"},
        {"RepeatedKey", "tavon-lesson 1\nview teaching\nview original\n" + kExperiment, 3,
         "given more than once"},
        {"RepeatedTitle", "tavon-lesson 1\ntitle a\ntitle b\n" + kExperiment, 3,
         "given more than once"},
        {"EmptyTitle", "tavon-lesson 1\ntitle \n" + kExperiment, 2, "title is empty"},
        {"NotUtf8", "tavon-lesson 1\ntitle caf\xe9\n" + kExperiment, 2, "not UTF-8"},
        {"Overlong", "tavon-lesson 1\ntitle \xc0\xaf\n" + kExperiment, 2, "not UTF-8"},
        {"Surrogate", "tavon-lesson 1\ntitle \xed\xa0\x80\n" + kExperiment, 2, "not UTF-8"},
        {"ControlCharacter", "tavon-lesson 1\nnotes a\x1b[2Jb\n" + kExperiment, 2,
         "control characters"},
        {"CutSequence", "tavon-lesson 1\ntitle \xc5\n" + kExperiment, 2, "not UTF-8"},
        {"KeyThatRetitlesTheTerminal", "tavon-lesson 1\n\x1b]0;owned\x07 1\n" + kExperiment, 2,
         "no key is named '\\x1B]0;owned\\x07'"},
        {"ValueThatClearsTheTerminal", "tavon-lesson 1\nview \x1b[2J\n" + kExperiment, 2,
         "not '\\x1B[2J'"},
        {"ExperimentValueWithAControl", "tavon-lesson 1\ntavon-experiment 1\npotential \x9b\n", 3,
         "'\\x9B'"},
        {"LongTitle",
         "tavon-lesson 1\ntitle " + std::string(kLessonTextLimit + 1, 'x') + "\n" + kExperiment, 2,
         "longer than"},
        {"TooManyNotes", manyNotes + kExperiment, kLessonNotesLinesLimit + 2, "more than"},
        {"TooManyLanguages", manyLanguages + kExperiment, kLessonLanguagesLimit + 2, "at most"},
        {"BadLanguage", "tavon-lesson 1\ntitle.EN x\n" + kExperiment, 2, "no language's code"},
        {"UnknownPart", "tavon-lesson 1\nparts momentum-panel sound\n" + kExperiment, 2,
         "not 'sound'"},
        {"RepeatedPart", "tavon-lesson 1\nparts phase-colours phase-colours\n" + kExperiment, 2,
         "once each"},
        {"ZeroSpeed", "tavon-lesson 1\nspeed 0\n" + kExperiment, 2, "speed must be"},
        {"FastSpeed", "tavon-lesson 1\nspeed 101\n" + kExperiment, 2, "speed must be"},
        {"SpeedThatNeverMoves", "tavon-lesson 1\nspeed 4.9e-324\n" + kExperiment, 2,
         "speed must be a number from 0.001 to 100"},
        {"WordSpeed", "tavon-lesson 1\nspeed fast\n" + kExperiment, 2, "speed must be"},
        {"EveryWithASpeed", "tavon-lesson 1\nspeed 1\nevery 10\n" + kExperiment, 3, "speed off"},
        {"OffWithoutEvery", "tavon-lesson 1\nspeed off\n" + kExperiment, 3, "needs every"},
        {"EveryOutOfRange", "tavon-lesson 1\nspeed off\nevery 0\n" + kExperiment, 3,
         "from 1 to 1000"},
        {"Controls", "tavon-lesson 1\ncontrols yes\n" + kExperiment, 2, "on or off"},
        {"ExperimentsLineCounted", "tavon-lesson 1\ntitle x\n" + kExperiment + "points 7\n", 5,
         "points must be a whole number from 300 to 5000"},
        {"FutureExperiment", "tavon-lesson 1\ntavon-experiment 9\npotential barrier\n", 2, "newer"},
        {"TooLarge", "tavon-lesson 1\n" + kExperiment + std::string(kLessonFileLimit, '#'), 0,
         "larger than"},
    };
}

}  // namespace

// Rows are named by their own names instead of their indices, so a failure says which text it was
// and adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Table, LessonRefusalTest, testing::ValuesIn(HostileLessons()),
                         [](const testing::TestParamInfo<HostileLesson>& param) {
                             return param.param.name;
                         });

// At its own speed the first lesson's collision lasts ten seconds or more: the packet touches
// the barrier, as its logarithmic axis shows it (above eight decades below a top of at most 5),
// for that long; and the standard packet crosses the box in twenty seconds at normal speed.
TEST(LessonPaceTest, TheFirstLessonsCollisionLastsTenSeconds)
{
    std::ifstream file(std::filesystem::path(TAVON_LESSONS_DIR) / "01-tunnelling.tavon-lesson");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    const LessonReading reading = ReadLesson(text, ProgramSchemes());
    ASSERT_TRUE(reading.lesson);
    const Lesson& lesson = *reading.lesson;
    // The threshold used below comes from the logarithmic axis, so it means something only if the
    // lesson opens with that axis.
    ASSERT_TRUE(lesson.picture.Shows(TeachingPart::LogDensity));
    CSession session;
    session.SetUp(lesson.experiment);
    const CSimulation& simulation = session.Simulation();
    // With the lesson's 2000 points these are the indices 1000 and 1020, both included in the
    // scan.
    const int from = static_cast<int>(0.5 * simulation.Points());  // the barrier, 0.5 to 0.51
    const int to = static_cast<int>(0.51 * simulation.Points());
    // NaN means the packet has not touched the barrier yet. If it never does, the difference at
    // the end is NaN too, and the comparison with ten seconds fails as it should.
    double first = NAN;
    double last = NAN;
    while (!PacketHasLeft(simulation)) {
        // Contact is looked at once every 100 steps, so the beginning and the end are known only
        // to within one such chunk.
        session.Run(100);
        double touching = 0.0;
        for (int i = from; i <= to; ++i)
            touching = std::max(touching, simulation.Psi()[i].re * simulation.Psi()[i].re +
                                              simulation.Psi()[i].im * simulation.Psi()[i].im);
        // 5e-8 is the top of 5 taken down eight decades. A lower top would put the axis's floor
        // lower still, so the contact measured here is no longer than the one on screen.
        if (touching > 5e-8) {
            // The first time is set once and the last one moves on with every contact, so the span
            // also includes any pause between them.
            first = std::isnan(first) ? simulation.Time() : first;
            last = simulation.Time();
        }
    }
    // Dividing simulated time by the lesson's speed times kNormalSpeed gives seconds on the clock.
    EXPECT_GE((last - first) / (lesson.pace.speed * kNormalSpeed), 10.0);
    // This holds kNormalSpeed at 1 / 22640, about 4.4e-5 of simulated time a second; changing it
    // changes how long every lesson with a speed lasts.
    EXPECT_NEAR(1.0 / (2.0 * 566.0 * kNormalSpeed), 20.0, 1e-9) << "seconds to cross the box";
}
