// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExperimentText.h"

#include "ExperimentSchema.h"
#include "InputLimits.h"

#include "io/NativeBytes.h"
#include "io/KeyValueText.h"
#include "io/NumberGrammar.h"

#include <charconv>
#include <map>
#include <sstream>

namespace {

// Writes an experiment as lines of key and value, and reads such text back. Both directions walk
// ExperimentFields, so a field's format lives in its own text and read functions. For reading,
// Split checks the heading, collects the keys and reads the samples; Build then hands the values
// to the fields, and ExperimentProblem checks the finished experiment. Each stage relies on the
// one before it, and a failure is kept in m_reading.
constexpr std::string_view kHeading = "tavon-experiment";

// One key's value and where it was.
struct KeyValue
{
    // A view into the text being read, so it must not outlive that text.
    std::string_view value;
    int line;
};

// Reading the lines into keys, then the keys into an experiment; the first problem stops it.
class Reader
{
public:
    explicit Reader(std::span<const Scheme> schemes) : m_schemes(schemes) {}

    // Good for one text per Reader, since nothing clears the maps or the experiment. The result
    // gets its experiment only at the end, so a failed reading carries a problem and no
    // experiment.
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
        // The fixed false lets callers return Fail directly or write !problem || Fail(...).
        return false;
    }

    // samplesLeft stays unset until a samples key is met. After "samples 3" it is 3, the next
    // three rows are read as numbers, and rows after those are keys again.
    bool Split(std::string_view text)
    {
        int line = 0;
        std::optional<std::int64_t> samplesLeft;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view row = text.substr(0, end);
            // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the
            // same text and the loop would not end.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++line;
            if (!row.empty() && row.back() == '\r')
                row.remove_suffix(1);
            // Tested before Key sees the row, so blank lines and # lines are not skipped among the
            // samples.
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
        // An empty text never enters the loop, so Heading had no chance to complain.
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
        // Only the first space separates, so a value may contain spaces; a row without one is a
        // key with an empty value.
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
        // Checked before the cast below, which would turn a negative count into a huge
        // reservation.
        if (!count || *count < 0 || *count > kFileValuesLimits.highest)
            return Fail(line, "samples must be a whole number from 0 to " +
                                  std::to_string(kFileValuesLimits.highest) + ", not '" +
                                  std::string(value) + "'");
        m_experiment.samples.reserve(static_cast<std::size_t>(*count));
        samplesLeft = *count;
        return true;
    }

    // The value of a key taken out of the map; an empty optional when it is not there.
    std::optional<KeyValue> Take(std::string_view key)
    {
        const auto found = m_keys.find(std::string(key));
        if (found == m_keys.end())
            return std::nullopt;
        // Copied before the erase, which would leave a reference dangling.
        const KeyValue entry = found->second;
        m_keys.erase(found);
        return entry;
    }

    // The potential first, since it sets the others' defaults; then every field the text has.
    bool Build()
    {
        const auto potential = Take("potential");
        if (!potential)
            return Fail(0, "potential is not given");
        if (!ReadField(*ExperimentFieldNamed("potential"), *potential))
            return false;
        // Checked while both are still in the map, as the loop below takes them out one at a time.
        if (const auto time = m_keys.find("time"); time != m_keys.end() && m_keys.count("steps"))
            return Fail(time->second.line, "time and steps both say how long to run; give one of them");
        // Dropped so that neither the loop nor Leftover meets it.
        Take("samples");  // read with the lines
        for (const ExperimentField& field : ExperimentFields()) {
            // A key skipped here stays in the map, so a text that gives it fails in Leftover as an
            // unknown key.
            if (!field.inText || field.read == nullptr || field.key == "potential")
                continue;
            if (const auto entry = Take(field.key); entry && !ReadField(field, *entry))
                return false;
        }
        return Leftover();
    }

    bool ReadField(const ExperimentField& field, const KeyValue& entry)
    {
        const auto problem = field.read(m_experiment, entry.value);
        return !problem || Fail(entry.line, *problem);
    }

    // The map is sorted by key, so with several unknown keys the alphabetically first is reported,
    // not the one highest in the text.
    bool Leftover()
    {
        if (m_keys.empty())
            return true;
        const auto first = m_keys.begin();
        return Fail(first->second.line, "no key is named '" + first->first + "'");
    }

    // Split fills the samples and Build the fields; Read moves it into the result.
    Experiment m_experiment;
    std::map<std::string, KeyValue> m_keys;  // the keys not yet taken
    std::map<std::string, int> m_lines;      // the line of every key
    ExperimentReading m_reading;
};

}  // namespace

std::string ExperimentText(const Experiment& e)
{
    std::ostringstream out;
    out << kHeading << ' ' << kExperimentTextVersion << '\n';
    for (const ExperimentField& field : ExperimentFields()) {
        // A field without a text is left out, and on reading back its default applies.
        if (const auto value = field.inText ? field.text(e) : std::nullopt)
            out << field.key << ' ' << *value << '\n';
    }
    // The reader expects these rows directly after the samples line, so that field has to be the
    // last one written.
    for (const double value : e.samples)  // under their count
        out << FormatRoundTrip(value) << '\n';
    return out.str();
}

ExperimentReading ReadExperiment(std::string_view text, std::span<const Scheme> schemes)
{
    return Reader(schemes).Read(text);
}
