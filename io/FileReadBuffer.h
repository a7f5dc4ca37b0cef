// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <streambuf>

// A read-only stream buffer over a C file. Unlike the standard file buffer it never throws:
// a read error ends the input like the end of the file does, and Error() tells which it was.
class CFileReadBuffer : public std::streambuf
{
public:
    explicit CFileReadBuffer(std::FILE* file) : m_file(file) {}
    CFileReadBuffer(const CFileReadBuffer&) = delete;
    CFileReadBuffer& operator=(const CFileReadBuffer&) = delete;

    // The system's error number of a failed read; 0 while every read succeeded.
    int Error() const { return m_error; }

protected:
    int_type underflow() override;

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    std::FILE* m_file;
    int m_error = 0;
    char m_buffer[kBufferSize];
};
