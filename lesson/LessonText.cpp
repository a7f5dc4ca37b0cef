// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonText.h"

#include "sim/ExperimentText.h"

#include "io/NativeBytes.h"
#include "io/KeyValueText.h"
#include "io/NumberGrammar.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>

namespace {

// Turns the text of a lesson into a Lesson and back. ReadLesson gives the text to a Reader, which
// takes it row by row: the heading, then the keys that fill m_lesson, until the experiment's
// heading passes the rest to ReadExperiment. Checks that need several keys or the experiment wait
// until then, and the result gets its lesson only after they have passed. The first problem ends
// the reading with its line, or with 0 for the text as a whole. LessonText writes the same keys,
// so a change to one side needs its counterpart in the other.
constexpr std::string_view kHeading = "tavon-lesson";
constexpr std::string_view kExperimentHeading = "tavon-experiment";
// The last line of a lesson of version 2 on: a file cut short, even at a line's end, lacks it.
constexpr std::string_view kEndLine = "end tavon-lesson";
constexpr int kFirstVersionWithEndLine = 2;

// Whether text is UTF-8 without control characters (C0, DEL, C1): one line of a title or of
// notes, as a window can show it.
bool IsPrintableUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0;
        int more = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // C3 A9 gives 3 here, and the loop below makes it 3 << 6 | 0x29 = 0xE9.
            code = lead & 0x1Fu;
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0Fu;
            more = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07u;
            more = 3;
        } else {
            // 80 to BF only continue a character, C0 and C1 could only spell ASCII in two bytes,
            // and F5 to FF lie beyond Unicode.
            return false;
        }
        // The character's last byte is at i + more. A text cut inside a character is refused here,
        // before the loop would read past its end: a lone C3 has i = 0, more = 1 and size 1.
        if (i + static_cast<std::size_t>(more) >= text.size() && more > 0)
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Some leads admit forms longer than needed, which show only in the finished code: E0 80
        // AF gives 0x2F, far below 0x800.
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // A tab is refused as well, and so is 0x85, written C2 85.
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (overlong || surrogate || control || code > 0x10FFFF)
            return false;
        i += 1 + static_cast<std::size_t>(more);
    }
    return true;
}

// A language's code after a key's dot: two or three lower-case letters, and a region
// ("pt_BR") if any.
bool IsLanguageCode(std::string_view code)
{
    // Without an underscore find gives npos, and substr then takes the whole code. "en" and
    // "pt_BR" pass; "EN", "pt_br" and "en_" do not.
    const std::size_t letters = code.find('_');
    const std::string_view language = code.substr(0, letters);
    if (language.size() < 2 || language.size() > 3)
        return false;
    for (const char c : language) {
        if (c < 'a' || c > 'z')
            return false;
    }
    if (letters == std::string_view::npos)
        return true;
    const std::string_view region = code.substr(letters + 1);
    if (region.size() != 2)
        return false;
    for (const char c : region) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// The text of a part's option, as tavon-batch names it.
std::string_view OptionOf(TeachingPart part)
{
    return RowOf(part).option;
}

// Reads one text and is then used up: the lesson is moved out and the record of keys stays, so
// each reading needs a Reader of its own. A method that returns false has already put the problem
// into m_reading through Fail, and its caller must stop and return m_reading, or a later problem
// would replace the first.
class Reader
{
public:
    explicit Reader(std::span<const Scheme> schemes) : m_schemes(schemes) {}

    LessonReading Read(std::string_view text)
    {
        // ReadLessonFile keeps one byte more than the limit, so a file that is too large ends up
        // here.
        if (text.size() > kLessonFileLimit)
            return Failed(0, "the lesson is larger than " + std::to_string(kLessonFileLimit >> 20) +
                                 " MiB");
        int line = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view row = text.substr(0, end);
            ++line;
            if (row.substr(0, kExperimentHeading.size()) == kExperimentHeading && line > 1)
                return ReadTheExperiment(text, line);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // Lines that end in "\r\n" read the same as those that end in "\n".
            if (!row.empty() && row.back() == '\r')
                row.remove_suffix(1);
            if (!(line == 1 ? Heading(row) : Key(line, row)))
                return m_reading;
        }
        if (line == 0)
            return Failed(1, "the lesson is empty; it starts with \"tavon-lesson 1\"");
        return Failed(line, "the lesson has no experiment: its line \"tavon-experiment 1\" is "
                            "missing");
    }

private:
    // From version 2 on the text ends with the end line (and its line end, if any): it is taken
    // off before the experiment is read; a text without it was cut short.
    bool TakeTheEndLine(std::string_view& text, int headingLine)
    {
        if (m_version < kFirstVersionWithEndLine)
            return true;
        std::string_view rest = text;
        if (!rest.empty() && rest.back() == '\n')
            rest.remove_suffix(1);
        if (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        // Where the last line begins; 0 means that the text is a single line, the experiment's
        // heading, and so has no end line.
        const std::size_t lineStart = rest.rfind('\n') == std::string_view::npos ? 0 : rest.rfind('\n') + 1;
        std::string_view last = rest.substr(lineStart);
        if (!last.empty() && last.back() == '\r')
            last.remove_suffix(1);
        if (last != kEndLine || lineStart == 0) {
            const int lines = headingLine + static_cast<int>(std::count(text.begin(), text.end(), '\n')) -
                              (text.empty() || text.back() == '\n' ? 1 : 0);
            return Fail(lines, "the lesson ends before its last line \"" + std::string(kEndLine) +
                                   "\": the file was cut short");
        }
        // The line end before the end line is kept, so that the experiment's last line is still
        // closed.
        text = rest.substr(0, lineStart);
        return true;
    }

    // The problem quotes the text as it stands: its control characters are escaped, so that a
    // hostile lesson cannot steer the terminal or a window it is shown in.
    LessonReading Failed(int line, const std::string& problem)
    {
        m_reading.line = line;
        m_reading.problem = EscapeNativeBytes(problem);
        return m_reading;
    }
    bool Fail(int line, const std::string& problem)
    {
        Failed(line, problem);
        return false;
    }

    bool Heading(std::string_view row)
    {
        const auto problem = HeadingProblem(row, kHeading, kLessonTextVersion, "the lesson");
        if (problem)
            return Fail(1, *problem);
        // The number is used without a test because HeadingProblem has already accepted the row.
        // TakeTheEndLine later goes by this version.
        m_version = static_cast<int>(*WholeOfText(row.substr(kHeading.size() + 1)));
        return true;
    }

    bool Key(int line, std::string_view row)
    {
        // Blank rows and comments are skipped here only down to the experiment's heading; below it
        // ReadExperiment decides.
        if (row.empty() || row.front() == '#')
            return true;
        // Only the first space separates, so a title or a line of notes keeps its further spaces.
        // A key without a space has an empty value.
        const std::size_t space = row.find(' ');
        const std::string_view key = row.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : row.substr(space + 1);
        const std::size_t dot = key.find('.');
        const std::string_view name = key.substr(0, dot);
        // Titles, notes and sliders may come several times, for other languages, further lines or
        // other sliders. They branch off before m_given would refuse the repeated key, and check
        // for repeats or limits themselves.
        if (name == "title" || name == "notes") {
            const std::string language(dot == std::string_view::npos ? std::string_view()
                                                                     : key.substr(dot + 1));
            return Text(line, std::string(name), language, value);
        }
        if (key == "slider")
            return Slider(line, value);
        if (!m_given.insert(std::string(key)).second)
            return Fail(line, std::string(key) + " is given more than once");
        if (key == "view")
            return View(line, value);
        if (key == "parts")
            return Parts(line, value);
        if (key == "speed")
            return Speed(line, value);
        if (key == "every" || key == "pace")
            return ClassicPace(line, key, value);
        if (key == "controls")
            return Controls(line, value);
        return Fail(line, "no key is named '" + std::string(key) + "'");
    }

    bool Text(int line, const std::string& name, const std::string& language,
              std::string_view value)
    {
        const std::string key = language.empty() ? name : name + "." + language;
        if (!language.empty() && !IsLanguageCode(language))
            return Fail(line,
                        "'" + language + "' after " + name + ". is no language's code (en, pt_BR)");
        // The limit is for one row and counts bytes, not characters. Together with the limit on
        // lines it bounds the notes in each language.
        if (value.size() > kLessonTextLimit)
            return Fail(line,
                        key + " is longer than " + std::to_string(kLessonTextLimit) + " bytes");
        if (!IsPrintableUtf8(value))
            return Fail(line, key + " is not UTF-8 text without control characters");
        auto& texts = name == "title" ? m_lesson.titles : m_lesson.notes;
        if (texts.count(language) == 0 && LanguageCount() >= kLessonLanguagesLimit)
            return Fail(line, "a lesson has texts in at most " +
                                  std::to_string(kLessonLanguagesLimit) + " languages");
        if (name == "title") {
            if (value.empty())
                return Fail(line, key + " is empty");
            // emplace leaves the first title in place and reports the second.
            if (!m_lesson.titles.emplace(language, value).second)
                return Fail(line, key + " is given more than once");
            return true;
        }
        // A new language starts at 0. The count is kept apart from the text because the first line
        // may be empty: after an empty line the notes are still "", yet the next line needs its
        // '\n' in front.
        int& lines = m_notesLines[language];
        if (++lines > kLessonNotesLinesLimit)
            return Fail(line, key + " has more than " + std::to_string(kLessonNotesLinesLimit) +
                                  " lines");
        std::string& notes = m_lesson.notes[language];
        if (lines > 1)
            notes += '\n';
        notes += value;
        return true;
    }

    // "slider NAME FROM TO": the range of one of the panel's sliders, once each.
    bool Slider(int line, std::string_view value)
    {
        const std::size_t space = value.find(' ');
        const std::string name(value.substr(0, space));
        const LessonSlider* slider = LessonSliderNamed(name);
        if (slider == nullptr) {
            // The names come from the table, so the message follows when a slider is added.
            std::string names;
            for (const LessonSlider& each : LessonSliders())
                names.append(names.empty() ? "" : ", ").append(each.name);
            return Fail(line, "slider must name one of the lesson panel's sliders (" + names +
                                  "), not '" + name + "'");
        }
        const auto range = space == std::string_view::npos
                               ? std::nullopt
                               : ReadSliderRange(value.substr(space + 1));
        if (!range)
            return Fail(line, "slider " + name + " needs FROM TO, two numbers with FROM below TO");
        if (!m_lesson.sliders.emplace(name, *range).second)
            return Fail(line, "slider " + name + " is given more than once");
        // SlidersFit can judge the range only once the experiment is read, and needs the row's
        // number for its message then.
        m_sliderLines[name] = line;
        return true;
    }

    // A slider's range lies within what the experiment accepts.
    bool SlidersFit()
    {
        for (const auto& [name, range] : m_lesson.sliders) {
            // The name needs no null test, as Slider stored only names that LessonSliderNamed had
            // found. The limits can depend on the experiment, as those of strength do on its
            // preset, which is why this cannot be checked while the keys are read.
            const RealLimits limits = LessonSliderNamed(name)->limits(m_lesson.experiment);
            if (!limits.Contains(range.from) || !limits.Contains(range.to))
                return Fail(m_sliderLines[name], "slider " + name + " runs from " +
                                                     FormatRoundTrip(range.from) + " to " +
                                                     FormatRoundTrip(range.to) + ", beyond what the experiment takes (" +
                                                     FormatRoundTrip(limits.lowest) + " to " +
                                                     FormatRoundTrip(limits.highest) + ")");
        }
        return true;
    }

    int LanguageCount() const
    {
        // A set, so that a language with both a title and notes counts once: titles in "" and "en"
        // with notes in "en" make two.
        std::set<std::string> languages;
        for (const auto& [language, text] : m_lesson.titles)
            languages.insert(language);
        for (const auto& [language, text] : m_lesson.notes)
            languages.insert(language);
        return static_cast<int>(languages.size());
    }

    bool View(int line, std::string_view value)
    {
        if (value != "original" && value != "teaching")
            return Fail(line,
                        "view must be original or teaching, not '" + std::string(value) + "'");
        m_lesson.picture.teachingView = value == "teaching";
        return true;
    }

    bool Parts(int line, std::string_view value)
    {
        // "none" is taken only as the whole value; beside other names it is looked up like any
        // option.
        if (value == "none")
            return true;
        while (!value.empty()) {
            const std::size_t space = value.find(' ');
            const std::string_view option = value.substr(0, space);
            value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
            const TeachingPartRow* found = nullptr;
            for (const TeachingPartRow& row : TeachingPartRows()) {
                if (row.option == option)
                    found = &row;
            }
            // The picture itself is the record of what was named: a part it already shows is
            // refused like an unknown one.
            if (found == nullptr || m_lesson.picture.Shows(found->part))
                return Fail(line, "parts must name the teaching view's parts once each (" +
                                      PartNames() + ") or none, not '" + std::string(option) + "'");
            m_lesson.picture.Show(found->part, true);
        }
        return true;
    }

    static std::string PartNames()
    {
        std::string names;
        for (const TeachingPartRow& row : TeachingPartRows())
            names.append(names.empty() ? "" : ", ").append(row.option);
        return names;
    }

    bool Speed(int line, std::string_view value)
    {
        if (value == "off") {
            // 0 selects the classic pace, and Complete then asks for every.
            m_lesson.pace.speed = 0.0;
            return true;
        }
        const auto speed = RealOfText(value);
        if (!speed || !kLessonSpeedLimits.Contains(*speed))
            return Fail(line, "speed must be a number from " +
                                  FormatRoundTrip(kLessonSpeedLimits.lowest) + " to " +
                                  FormatRoundTrip(kLessonSpeedLimits.highest) +
                                  " (times the normal speed) or off, not '" + std::string(value) + "'");
        m_lesson.pace.speed = *speed;
        return true;
    }

    bool ClassicPace(int line, std::string_view key, std::string_view value)
    {
        const IntLimits limits = key == "every" ? kStepsPerFrameLimits : kFramesPerSecondLimits;
        const auto read = WholeOfText(value);
        // Compared with the limits before the cast to int below, so that a number too large is
        // refused and not cut down.
        if (!read || *read < limits.lowest || *read > limits.highest)
            return Fail(line, std::string(key) + " must be a whole number from " +
                                  std::to_string(limits.lowest) + " to " +
                                  std::to_string(limits.highest) + ", not '" + std::string(value) +
                                  "'");
        (key == "every" ? m_lesson.pace.stepsPerFrame : m_lesson.pace.framesPerSecond) =
            static_cast<int>(*read);
        // With both every and pace given, this is the later row, which Complete names in its
        // message.
        m_classicLine = line;
        return true;
    }

    bool Controls(int line, std::string_view value)
    {
        if (value != "on" && value != "off")
            return Fail(line, "controls must be on or off, not '" + std::string(value) + "'");
        m_lesson.liveControls = value == "on";
        return true;
    }

    // The rest of the text from the experiment's heading, read by the experiment's reader;
    // its lines counted from the heading's.
    LessonReading ReadTheExperiment(std::string_view text, int headingLine)
    {
        // The order decides which problem is told first: a contradiction among the keys, then a
        // text cut short, then the experiment's own. TakeTheEndLine also shortens text, and has to
        // do so before ReadExperiment sees it.
        if (!Complete(headingLine) || !TakeTheEndLine(text, headingLine))
            return m_reading;
        ExperimentReading reading = ReadExperiment(text, m_schemes);
        if (!reading.experiment)
            return Failed(reading.line == 0 ? 0 : reading.line + headingLine - 1, reading.problem);
        m_lesson.experiment = std::move(*reading.experiment);
        if (!SlidersFit())
            return m_reading;
        // The one place where the result gets a lesson; after any problem it has none.
        m_reading.lesson = std::move(m_lesson);
        return m_reading;
    }

    // What the lesson's own keys say together: a pace that is either a speed or the classic one.
    bool Complete(int headingLine)
    {
        const bool classic = m_given.count("every") + m_given.count("pace") > 0;
        // The speed is 1 unless a row changes it, so every or pace without "speed off" fails here
        // even if no speed was given.
        if (classic && m_lesson.pace.speed != 0.0)
            return Fail(m_classicLine, "every and pace are the pace of speed off; give speed off "
                                       "with them, or a speed alone");
        // Pace may be missing: framesPerSecond then stays 0, which is no limit.
        if (m_lesson.pace.speed == 0.0 && m_given.count("every") == 0)
            return Fail(headingLine, "speed off needs every, the steps between two pictures");
        return true;
    }

    // Only a view: the caller's schemes must outlive the Reader.
    std::span<const Scheme> m_schemes;
    Lesson m_lesson;
    std::set<std::string> m_given;            // the keys read, to refuse a repeated one
    std::map<std::string, int> m_notesLines;  // the lines of notes read, by language
    int m_classicLine = 0;
    int m_version = 0;
    std::map<std::string, int> m_sliderLines;  // where each slider's range was given
    LessonReading m_reading;
};

// Each line of a text under its key.
void WriteLines(std::ostringstream& out, const std::string& key, const std::string& text)
{
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        // On the last line end is npos, and substr cuts the length at the end of the text. An
        // empty text still gives one row, which reads back as one empty line.
        out << key << ' ' << text.substr(begin, end - begin) << '\n';
        if (end == std::string::npos)
            return;
        begin = end + 1;
    }
}

std::string KeyIn(const std::string& name, const std::string& language)
{
    // The counterpart of the split at the dot in Key: "title" for the program's own language,
    // "title.en" for "en".
    return language.empty() ? name : name + "." + language;
}

}  // namespace

std::string LessonText(const Lesson& lesson)
{
    std::ostringstream out;
    out << kHeading << ' ' << kLessonTextVersion << '\n';
    // The map is sorted by code, so the same lesson gives the same rows each time, with the
    // program's own language, whose code is empty, first.
    for (const auto& [language, title] : lesson.titles)
        out << KeyIn("title", language) << ' ' << title << '\n';
    for (const auto& [language, notes] : lesson.notes)
        WriteLines(out, KeyIn("notes", language), notes);
    out << "view " << (lesson.picture.teachingView ? "teaching" : "original") << '\n';
    std::string parts;
    for (const TeachingPartRow& row : TeachingPartRows()) {
        // Each option brings its own leading space, so the list follows "parts" directly.
        if (lesson.picture.Shows(row.part))
            parts += ' ' + std::string(OptionOf(row.part));
    }
    out << "parts" << (parts.empty() ? std::string(" none") : parts) << '\n';
    if (lesson.pace.speed > 0.0) {
        out << "speed " << FormatRoundTrip(lesson.pace.speed) << '\n';
    } else {
        out << "speed off\n";
        // Complete refuses "speed off" without every, and refuses every or pace beside a speed, so
        // these rows belong to this branch alone.
        out << "every " << lesson.pace.stepsPerFrame << '\n';
        out << "pace " << lesson.pace.framesPerSecond << '\n';
    }
    out << "controls " << (lesson.liveControls ? "on" : "off") << '\n';
    // Only ranges that the lesson itself sets are written. Writing a suited one would fix it, and
    // it would no longer follow the experiment.
    for (const LessonSlider& slider : LessonSliders()) {
        const auto range = lesson.sliders.find(std::string(slider.name));
        if (range != lesson.sliders.end())
            out << "slider " << slider.name << ' ' << SliderRangeText(range->second) << '\n';
    }
    // Comes after all the lesson's keys, since the Reader passes everything from the experiment's
    // heading on to ReadExperiment. This text has to end with a line end, or the end line would
    // run into its last row and not be found.
    out << ExperimentText(lesson.experiment);
    out << kEndLine << '\n';
    return out.str();
}

LessonReading ReadLesson(std::string_view text, std::span<const Scheme> schemes)
{
    return Reader(schemes).Read(text);
}
