// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>

// Doubles to and from text, the same bytes on every platform the program builds for: where
// the standard library converts doubles (libstdc++) its std::to_chars and std::from_chars;
// where it does not (the WebAssembly build's libc++), the same results from fmt's shortest
// digits (Dragonbox) and correctly rounded fixed precision, and fast_float's exact reading.

// std::to_chars(first, last, value): the shortest text that reads back to the value, fixed or
// scientific, whichever is shorter (fixed on a tie). last - first must be at least 32.
char* ShortestDecimal(char* first, char* last, double value);
// std::to_chars(first, last, value, std::chars_format::scientific, precision), precision up to
// 17 (printf's "%.*e").
char* ScientificDecimal(char* first, char* last, double value, int precision);
// std::from_chars(first, last, value) of chars_format::general: result_out_of_range, the
// value unchanged, where the number is beyond a double's range (to infinity or to zero).
std::from_chars_result ReadDecimal(const char* first, const char* last, double& value);

// The portable forms themselves, which the platforms without the standard's use; the tests
// hold them to the standard's on this one.
namespace PortableDecimal {
char* Shortest(char* first, char* last, double value);
char* Scientific(char* first, char* last, double value, int precision);
std::from_chars_result Read(const char* first, const char* last, double& value);
}  // namespace PortableDecimal
