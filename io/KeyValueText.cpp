// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyValueText.h"

#include "NumberGrammar.h"

#include <charconv>

// Parses text strictly: a number counts only when it takes up the whole text, so "12x" gives
// nullopt. HeadingProblem checks the name and the space after it, then hands the rest of the row
// to WholeOfText; here nullopt means the heading is accepted.
std::optional<double> RealOfText(std::string_view text)
{
    const ScannedNumeral numeral = ScanNumeral(text);
    if (numeral.status != NumeralStatus::Read || numeral.length != text.size())
        return std::nullopt;
    return numeral.value;
}

std::optional<std::int64_t> WholeOfText(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An error covers values beyond int64_t and also "+5", as from_chars takes no plus sign.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> HeadingProblem(std::string_view row, std::string_view name, int newest,
                                          std::string_view text)
{
    // The size test comes before row[name.size()] is read and demands at least one character after
    // the space.
    if (row.substr(0, name.size()) != name || row.size() < name.size() + 2 ||
        row[name.size()] != ' ')
        return std::string(text) + " does not start with \"" + std::string(name) + " 1\"";
    const auto version = WholeOfText(row.substr(name.size() + 1));
    if (!version || *version < 1)
        return std::string("the version must be a whole number from 1");
    if (*version > newest)
        return "version " + std::to_string(*version) + " is newer than this program reads (" +
               std::to_string(newest) + ")";
    return std::nullopt;
}
