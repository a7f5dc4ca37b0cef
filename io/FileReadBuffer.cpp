// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileReadBuffer.h"

#include <cerrno>

// Refills the buffer with fread once it is used up; after a recorded error it returns eof without
// reading again.
CFileReadBuffer::int_type CFileReadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_error != 0)
        return traits_type::eof();
    errno = 0;
    const std::size_t count = std::fread(m_buffer, 1, kBufferSize, m_file);
    if (count == 0) {
        // EIO keeps Error() nonzero even if the failed read left errno at 0.
        if (std::ferror(m_file) != 0)
            m_error = errno != 0 ? errno : EIO;
        return traits_type::eof();
    }
    setg(m_buffer, m_buffer, m_buffer + count);
    return traits_type::to_int_type(*gptr());
}
