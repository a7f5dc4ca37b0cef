// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumeralScanner.h"

#include "NumberGrammar.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

CNumeralScanner::CNumeralScanner(std::streambuf& source)
    : m_source(source),
      m_window(kMaxNumeralLength + kBlock)
{
}

std::string_view CNumeralScanner::Pending() const
{
    return {m_window.data() + m_begin, m_end - m_begin};
}

bool CNumeralScanner::ReadMore()
{
    if (m_endOfInput)
        return false;
    // Keep what is pending at the front; the window holds the longest numeral and a block.
    if (m_begin > 0) {
        std::memmove(m_window.data(), m_window.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    // Only what the buffer holds is taken, refilling it when it is empty: a buffer that
    // fails while it refills then loses nothing of what it had delivered.
    if (m_source.in_avail() <= 0 && m_source.sgetc() == std::streambuf::traits_type::eof()) {
        m_endOfInput = true;
        return false;
    }
    const auto room = static_cast<std::streamsize>(std::min(kBlock, m_window.size() - m_end));
    const std::streamsize count =
        m_source.sgetn(m_window.data() + m_end, std::max<std::streamsize>(1, std::min(room, m_source.in_avail())));
    if (count <= 0) {
        m_endOfInput = true;
        return false;
    }
    m_end += static_cast<std::size_t>(count);
    return true;
}

bool CNumeralScanner::SkipWhitespace()
{
    while (true) {
        while (m_begin < m_end && IsWhitespace(m_window[m_begin]))
            ++m_begin;
        if (m_begin < m_end)
            return true;
        if (!ReadMore())
            return false;
    }
}

bool CNumeralScanner::Extract(double& value)
{
    if (!SkipWhitespace())
        return false;
    ScannedNumeral numeral = ScanNumeral(Pending());
    // A numeral that runs to the end of what was read may go on in the next block.
    while (numeral.reachedEnd && Pending().size() <= kMaxNumeralLength && ReadMore())
        numeral = ScanNumeral(Pending());
    if (numeral.status != NumeralStatus::Read || numeral.length > kMaxNumeralLength)
        return false;
    m_begin += numeral.length;
    value = numeral.value;
    return true;
}
