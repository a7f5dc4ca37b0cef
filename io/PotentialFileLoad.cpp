// SPDX-License-Identifier: GPL-3.0-or-later
#include "PotentialFileLoad.h"

#include "TextTranslation.h"

#include <array>

namespace {

// Turns the raw result of reading a potential file into one outcome, and an outcome into the words
// for the user. Both LoadPotentialFile overloads fill the caller's array through the reader and
// pass its flags and the array's count to ClassifyPotentialRead. MessageFor then looks the outcome
// up in a fixed table, and MessageText translates the text and puts the number in.
struct MessageRow
{
    PotentialFileOutcome outcome;
    PotentialFileMessage message;
};

// The Loaded row must stay first, because MessageFor falls back to row 0.
constexpr std::array kMessages = {
    MessageRow{PotentialFileOutcome::Loaded, {"", 0, MessageSeverity::Warning}},
    MessageRow{PotentialFileOutcome::Capped,
               {TAVON_TRANSLATE_NOOP("PotentialFile", "Maksymalnie mozna wprowadzic %1 liczb"),
                kMaxPotentialValues, MessageSeverity::Warning}},
    MessageRow{PotentialFileOutcome::NotOpened,
               {TAVON_TRANSLATE_NOOP("PotentialFile", "Blad przy otwarciu pliku"), 0,
                MessageSeverity::Error}},
    MessageRow{PotentialFileOutcome::NotRead,
               {TAVON_TRANSLATE_NOOP("PotentialFile", "Blad przy otwarciu pliku"), 0,
                MessageSeverity::Error}},
    MessageRow{PotentialFileOutcome::TooFewValues,
               {TAVON_TRANSLATE_NOOP("PotentialFile", "Należy wprowadzic przynajmniej %1 liczb"),
                kMinPotentialValues, MessageSeverity::Error}},
};

}  // namespace

PotentialFileLoad ClassifyPotentialRead(const PotentialReadResult& result, int count)
{
    if (!result.opened)
        return {PotentialFileOutcome::NotOpened, result.reason};
    // This comes before the cap: if the look for a value beyond the 100000th fails, both flags are
    // set and the outcome is NotRead.
    if (result.readFailed)
        return {PotentialFileOutcome::NotRead, result.reason};
    if (result.capped)
        return {PotentialFileOutcome::Capped, {}, result.valuesLeftOut};
    // 299 values are too few, 300 are enough.
    if (count < kMinPotentialValues)
        return {PotentialFileOutcome::TooFewValues, {}};
    return {PotentialFileOutcome::Loaded, {}};
}

PotentialFileLoad LoadPotentialFile(const std::string& path, CDoubleArray& values)
{
    // Read in a statement of its own, since the count is right only after the reading has filled
    // the array.
    const PotentialReadResult result = ReadPotentialValues(path, values);
    return ClassifyPotentialRead(result, values.GetCount());
}

PotentialFileLoad LoadPotentialFile(std::FILE* file, CDoubleArray& values)
{
    const PotentialReadResult result = ReadPotentialFile(file, values);
    return ClassifyPotentialRead(result, values.GetCount());
}

PotentialFileMessage MessageFor(PotentialFileOutcome outcome)
{
    for (const MessageRow& row : kMessages) {
        if (row.outcome == outcome)
            return row.message;
    }
    return kMessages[0].message;
}

std::string MessageText(const PotentialFileMessage& message)
{
    // Translated before the number goes in, as the lookup knows the text with its %1.
    std::string text = TranslateText("PotentialFile", message.text);
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(message.number));
    return text;
}
