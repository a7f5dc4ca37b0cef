// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the program's texts of "key value" lines (an experiment, a lesson) share: a heading
// line with the text's name and version, and values that are a number as a whole.

// A numeral of the program's grammar (NumberGrammar.h) that is the whole text, as a double.
std::optional<double> RealOfText(std::string_view text);
// A whole number (digits, with a minus sign if any) that is the whole text.
std::optional<std::int64_t> WholeOfText(std::string_view text);

// What is wrong with the first line of a text named `name` ("tavon-lesson") of which this
// program reads the versions up to `newest`, if anything; `text` names the text in the message
// ("the lesson does not start with ...").
std::optional<std::string> HeadingProblem(std::string_view row, std::string_view name, int newest,
                                          std::string_view text);
