// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <streambuf>
#include <string_view>
#include <vector>

// Extracts decimal numerals one at a time from a stream buffer, the way a potential file
// is read: whitespace is skipped, then one numeral (see NumberGrammar.h) is taken up to the
// first character that cannot continue it. The input is read ahead in small blocks, never
// more than one block beyond the numeral that was taken last.
class CNumeralScanner
{
public:
    // Longest numeral we accept; anything longer is no number of any use and ends the
    // reading like a word would, without being held in memory.
    static constexpr std::size_t kMaxNumeralLength = 4096;

    explicit CNumeralScanner(std::streambuf& source);

    // Reads the next numeral into value. Returns false, leaving value alone, at the end of
    // the input, at a character that cannot begin a numeral, at an incomplete numeral
    // ("-", ".", "1e+") and at a numeral too large for a double. Values too small for a
    // double become zero of the same sign.
    bool Extract(double& value);

private:
    static constexpr std::size_t kBlock = 4096;

    std::string_view Pending() const;
    // Reads the next block behind what is pending; false at the end of the input.
    bool ReadMore();
    bool SkipWhitespace();

    std::streambuf& m_source;
    std::vector<char> m_window;  // read but not taken: m_window[m_begin ... m_end)
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_endOfInput = false;
};
