#pragma once

#include <streambuf>
#include <string>
#include <string_view>

// For a decimal numeral ([-]digits[.digits][e[+-]digits]) whose value lies outside the range
// of a double: true when it is too large, false when it is too small (tiny).
bool IsNumeralTooLarge(std::string_view numeral);

// Extracts decimal numerals one at a time from a stream buffer, the way a potential file
// is read: whitespace is skipped, then one numeral is taken up to the first character that
// cannot continue it; that character stays in the stream.
//
// A numeral is an optional sign, digits with at most one decimal point (at least one
// digit), and an optional exponent: e or E, an optional sign and digits. The point is the
// only decimal separator, whatever the process locale.
class CNumeralScanner
{
public:
    // Longest numeral we accept; anything longer is no number of any use and ends the
    // reading like a word would, without being held in memory.
    static constexpr std::size_t kMaxNumeralLength = 4096;

    explicit CNumeralScanner(std::streambuf& source) : m_source(source) {}

    // Reads the next numeral into value. Returns false, leaving value alone, at the end of
    // the input, at a character that cannot begin a numeral, at an incomplete numeral
    // ("-", ".", "1e+") and at a numeral too large for a double. Values too small for a
    // double become zero of the same sign.
    bool Extract(double& value);

private:
    int SkipWhitespace();
    // Appends the character and moves on; false when the numeral grows too long.
    bool Take(int& c);
    bool TakeDigits(int& c, int& count);

    std::streambuf& m_source;
    std::string m_text;
};
