// SPDX-License-Identifier: GPL-3.0-or-later
#include "PotentialFileReader.h"

#include "RegularFile.h"

#include "FileReadBuffer.h"
#include "NumeralScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Editors on Windows often start a UTF-8 text with a byte order mark; it is no part of the
// numbers. Returns false when the text starts with the mark's first byte but not with the
// whole mark: such a text holds no numeral, since that byte cannot begin one.
bool SkipByteOrderMark(std::streambuf& source)
{
    if (source.sgetc() != 0xEF)
        return true;
    source.sbumpc();
    return source.sbumpc() == 0xBB && source.sbumpc() == 0xBF;
}

// Adds a value, making room geometrically: the array's own growth step is small, and
// growing by it alone would copy the values read so far again and again.
void Store(CDoubleArray& values, double value)
{
    if (values.GetCount() == values.GetCapacity())
        values.Reserve(std::min(2 * values.GetCapacity(), kMaxPotentialValues));
    values.Add(value);
}

// Reads until the end of the input, the first token that is not a numeral or the cap, into
// the result's capped and valuesLeftOut.
void ReadNumerals(std::streambuf& source, CDoubleArray& values, PotentialReadResult& result)
{
    if (!SkipByteOrderMark(source))
        return;
    CNumeralScanner scanner(source);
    double value = 0.0;
    bool extracted = scanner.Extract(value);
    while (extracted) {
        Store(values, value);
        if (values.GetCount() >= kMaxPotentialValues) {
            // The rest of the file is not read: only whether a value follows, left out.
            result.capped = true;
            result.valuesLeftOut = scanner.Extract(value);
            return;
        }
        extracted = scanner.Extract(value);
    }
}

std::string SystemReason(int error)
{
    return std::strerror(error);
}

}  // namespace

PotentialReadResult ReadPotentialStream(std::streambuf& source, CDoubleArray& values)
{
    PotentialReadResult result;
    result.opened = true;
    try {
        ReadNumerals(source, values, result);
    } catch (const std::exception& failure) {
        // A standard file buffer throws when the system fails to read.
        result.readFailed = true;
        result.reason = failure.what();
    }
    return result;
}

PotentialReadResult ReadPotentialValues(const std::string& path, CDoubleArray& values)
{
    PotentialReadResult result;
    // Only regular files: a directory opens like an empty file on some systems, and a
    // named pipe without a writer would block the program for good.
    const FileHandle file = OpenRegularFile(path, result.reason);
    if (!file)
        return result;
    return ReadPotentialFile(file.get(), values);
}

PotentialReadResult ReadPotentialFile(std::FILE* file, CDoubleArray& values)
{
    CFileReadBuffer buffer(file);
    PotentialReadResult result = ReadPotentialStream(buffer, values);
    if (buffer.Error() != 0) {
        result.readFailed = true;
        result.reason = SystemReason(buffer.Error());
    }
    return result;
}
