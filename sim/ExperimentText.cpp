// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExperimentText.h"

#include "InputLimits.h"

#include "io/NativeBytes.h"
#include "io/KeyValueText.h"
#include "io/NumberGrammar.h"

#include <charconv>
#include <map>
#include <sstream>

namespace {

constexpr std::string_view kHeading = "tavon-experiment";

// The longest name of a potential's file an experiment keeps, as the system's longest path.
constexpr std::size_t kLongestName = 4096;

// A name on one line of UTF-8 text: backslashes and line ends escaped, and every other byte
// that is no printable UTF-8 (a file name's code-page byte, a control character) as \xNN.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return EscapeNativeBytes(out);
}

std::optional<std::string> Unescaped(std::string_view text)
{
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x':
            if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
                return std::nullopt;
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
            break;
        default: return std::nullopt;
        }
    }
    return out;
}

// One key's value and where it was.
struct KeyValue
{
    std::string_view value;
    int line;
};

// Reading the lines into keys, then the keys into an experiment; the first problem stops it.
class Reader
{
public:
    explicit Reader(std::span<const Scheme> schemes) : m_schemes(schemes) {}

    ExperimentReading Read(std::string_view text)
    {
        if (!Split(text) || !Build())
            return m_reading;
        if (auto problem = ExperimentProblem(m_experiment, m_schemes)) {
            // Its message starts with the key it is about.
            const auto key = m_lines.find(problem->substr(0, problem->find(' ')));
            Fail(key == m_lines.end() ? 0 : key->second, *problem);
            return m_reading;
        }
        m_reading.experiment = std::move(m_experiment);
        return m_reading;
    }

private:
    std::span<const Scheme> m_schemes;
    // Escaped as LessonText's problems are: the text's control characters are not obeyed.
    bool Fail(int line, const std::string& problem)
    {
        m_reading.line = line;
        m_reading.problem = EscapeNativeBytes(problem);
        return false;
    }

    bool Split(std::string_view text)
    {
        int line = 0;
        std::optional<std::int64_t> samplesLeft;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view row = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++line;
            if (!row.empty() && row.back() == '\r')
                row.remove_suffix(1);
            if (samplesLeft && *samplesLeft > 0) {
                const auto value = RealOfText(row);
                if (!value)
                    return Fail(line, "a sample must be a number, not '" + std::string(row) + "'");
                m_experiment.samples.push_back(*value);
                --*samplesLeft;
                continue;
            }
            if (!Heading(line, row) || !Key(line, row, samplesLeft))
                return false;
        }
        if (line == 0)
            return Fail(1, "the text is empty; it starts with \"tavon-experiment 1\"");
        if (samplesLeft && *samplesLeft > 0)
            return Fail(line, "the text ends " + std::to_string(*samplesLeft) +
                                  " samples before the count given");
        return true;
    }

    bool Heading(int line, std::string_view row)
    {
        if (line > 1)
            return true;
        const auto problem = HeadingProblem(row, kHeading, kExperimentTextVersion, "the text");
        return !problem || Fail(1, *problem);
    }

    bool Key(int line, std::string_view row, std::optional<std::int64_t>& samplesLeft)
    {
        if (line == 1 || row.empty() || row.front() == '#')
            return true;
        const std::size_t space = row.find(' ');
        const std::string key(row.substr(0, space));
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : row.substr(space + 1);
        m_lines.emplace(key, line);
        if (!m_keys.emplace(key, KeyValue{value, line}).second)
            return Fail(line, key + " is given more than once");
        if (key != "samples")
            return true;
        const auto count = WholeOfText(value);
        if (!count || *count < 0 || *count > kFileValuesLimits.highest)
            return Fail(line, "samples must be a whole number from 0 to " +
                                  std::to_string(kFileValuesLimits.highest) + ", not '" +
                                  std::string(value) + "'");
        m_experiment.samples.reserve(static_cast<std::size_t>(*count));
        samplesLeft = *count;
        return true;
    }

    // The value of a key taken out of the map; an empty optional when it is not there.
    std::optional<KeyValue> Take(const std::string& key)
    {
        const auto found = m_keys.find(key);
        if (found == m_keys.end())
            return std::nullopt;
        const KeyValue entry = found->second;
        m_keys.erase(found);
        return entry;
    }

    bool TakeReal(const std::string& key, double& value)
    {
        const auto entry = Take(key);
        if (!entry)
            return true;
        const auto read = RealOfText(entry->value);
        if (!read)
            return Fail(entry->line, key + " must be a number, not '" + std::string(entry->value) + "'");
        value = *read;
        return true;
    }

    bool TakeOptionalReal(const std::string& key, std::optional<double>& value)
    {
        if (m_keys.count(key) == 0)
            return true;
        double read = 0.0;
        if (!TakeReal(key, read))
            return false;
        value = read;
        return true;
    }

    bool TakeWord(const std::string& key, std::string_view first, std::string_view second,
                  bool& isFirst)
    {
        const auto entry = Take(key);
        if (!entry)
            return true;
        if (entry->value != first && entry->value != second)
            return Fail(entry->line, key + " must be " + std::string(first) + " or " +
                                         std::string(second) + ", not '" +
                                         std::string(entry->value) + "'");
        isFirst = entry->value == first;
        return true;
    }

    bool Build()
    {
        const auto potential = Take("potential");
        const Preset* preset = potential ? PresetNamed(potential->value) : nullptr;
        if (preset == nullptr)
            return Fail(potential ? potential->line : 0,
                        potential ? "no potential is named '" + std::string(potential->value) + "'"
                                  : std::string("potential is not given"));
        Experiment& e = m_experiment;
        e.preset = preset->kind;
        e.points = preset->takesGrid ? preset->defaults.points
                                     : static_cast<int>(e.samples.size());
        e.strength = preset->defaults.strength;
        e.timeStep = preset->defaults.timeStep;
        return BuildGrid() && BuildPacket() && BuildRun() && Leftover();
    }

    bool BuildGrid()
    {
        Experiment& e = m_experiment;
        if (const auto points = Take("points")) {
            const auto value = WholeOfText(points->value);
            if (!value || *value < 0 || *value > INT32_MAX)
                return Fail(points->line, "points must be a whole number, not '" +
                                              std::string(points->value) + "'");
            e.points = static_cast<int>(*value);
        }
        bool fixed = true;
        if (!TakeWord("boundary", "fixed", "periodic", fixed))
            return false;
        e.boundary = fixed ? BoundaryFixed : BoundaryPeriodic;
        if (const auto name = Take("potential-name")) {
            if (EscapeNativeBytes(std::string(name->value)) != name->value)
                return Fail(name->line, "potential-name is not UTF-8 text without control "
                                        "characters (other bytes are written \\xNN)");
            const auto text = Unescaped(name->value);
            if (!text)
                return Fail(name->line, "potential-name has a backslash that escapes nothing");
            if (text->size() > kLongestName)
                return Fail(name->line, "potential-name is longer than " +
                                            std::to_string(kLongestName) + " bytes");
            e.potentialName = *text;
        }
        Take("samples");  // read with the lines
        return TakeReal("strength", e.strength) && TakeReal("time-step", e.timeStep) &&
               TakeOptionalReal("start", e.physics.start) &&
               TakeOptionalReal("barrier-width", e.barrier.width) &&
               TakeOptionalReal("barrier-position", e.barrier.position);
    }

    bool BuildPacket()
    {
        PhysicsOptions& physics = m_experiment.physics;
        bool right = true;
        bool euler = true;
        if (!TakeReal("energy", physics.energy) || !TakeOptionalReal("width", physics.width) ||
            !TakeWord("direction", "right", "left", right) ||
            !TakeWord("first-step", "euler", "exact", euler) ||
            !TakeReal("absorb", physics.absorbingWidth))
            return false;
        physics.direction = right ? +1 : -1;
        physics.firstStep = euler ? FirstStep::Euler : FirstStep::Exact;
        if (const auto initial = Take("initial")) {
            const auto state = ParseInitialState(std::string(initial->value));
            if (!state)
                return Fail(initial->line, "initial must be packet, state:n or superposition:n,m, "
                                           "or superposition:n1:c1,n2:c2,... with complex "
                                           "weights, not '" + std::string(initial->value) + "'");
            m_experiment.initial = *state;
        }
        return true;
    }

    bool BuildRun()
    {
        Experiment& e = m_experiment;
        if (const auto method = Take("method"))
            e.scheme = std::string(method->value);
        const auto steps = Take("steps");
        const auto time = Take("time");
        if (steps && time)
            return Fail(time->line, "time and steps both say how long to run; give one of them");
        if (steps) {
            const auto value = WholeOfText(steps->value);
            if (!value)
                return Fail(steps->line, "steps must be a whole number, not '" +
                                             std::string(steps->value) + "'");
            e.length = {RunLength::Kind::Steps, *value, 0.0};
        } else if (time && time->value == "auto") {
            e.length = {RunLength::Kind::Auto, 0, 0.0};
        } else if (time) {
            const auto value = RealOfText(time->value);
            if (!value)
                return Fail(time->line, "time must be a number or auto, not '" +
                                            std::string(time->value) + "'");
            e.length = {RunLength::Kind::Time, 0, *value};
        }
        return true;
    }

    bool Leftover()
    {
        if (m_keys.empty())
            return true;
        const auto first = m_keys.begin();
        return Fail(first->second.line, "no key is named '" + first->first + "'");
    }

    Experiment m_experiment;
    std::map<std::string, KeyValue> m_keys;  // the keys not yet taken
    std::map<std::string, int> m_lines;      // the line of every key
    ExperimentReading m_reading;
};

}  // namespace

std::string ExperimentText(const Experiment& e)
{
    const Preset& preset = PresetFor(e.preset);
    std::ostringstream out;
    out << kHeading << ' ' << kExperimentTextVersion << '\n';
    out << "potential " << preset.name << '\n';
    out << "points " << e.points << '\n';
    out << "boundary " << (e.boundary == BoundaryPeriodic ? "periodic" : "fixed") << '\n';
    out << "strength " << FormatRoundTrip(e.strength) << '\n';
    out << "time-step " << FormatRoundTrip(e.timeStep) << '\n';
    if (e.barrier.width)
        out << "barrier-width " << FormatRoundTrip(*e.barrier.width) << '\n';
    if (e.barrier.position)
        out << "barrier-position " << FormatRoundTrip(*e.barrier.position) << '\n';
    if (e.physics.start)
        out << "start " << FormatRoundTrip(*e.physics.start) << '\n';
    out << "energy " << FormatRoundTrip(e.physics.energy) << '\n';
    if (e.physics.width)
        out << "width " << FormatRoundTrip(*e.physics.width) << '\n';
    out << "direction " << (e.physics.direction < 0 ? "left" : "right") << '\n';
    out << "first-step " << (e.physics.firstStep == FirstStep::Exact ? "exact" : "euler") << '\n';
    out << "absorb " << FormatRoundTrip(e.physics.absorbingWidth) << '\n';
    out << "initial " << InitialStateText(e.initial) << '\n';
    out << "method " << e.scheme << '\n';
    switch (e.length.kind) {
    case RunLength::Kind::Steps: out << "steps " << e.length.steps << '\n'; break;
    case RunLength::Kind::Time: out << "time " << FormatRoundTrip(e.length.time) << '\n'; break;
    case RunLength::Kind::Auto: out << "time auto\n"; break;
    }
    if (!e.potentialName.empty())
        out << "potential-name " << Escaped(e.potentialName) << '\n';
    if (!e.samples.empty()) {
        out << "samples " << e.samples.size() << '\n';
        for (const double value : e.samples)
            out << FormatRoundTrip(value) << '\n';
    }
    return out.str();
}

ExperimentReading ReadExperiment(std::string_view text, std::span<const Scheme> schemes)
{
    return Reader(schemes).Read(text);
}
