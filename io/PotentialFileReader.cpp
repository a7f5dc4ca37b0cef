#include "PotentialFileReader.h"

#include "NumeralScanner.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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

}  // namespace

bool ReadPotentialStream(std::streambuf& source, CDoubleArray& values)
{
    if (!SkipByteOrderMark(source))
        return false;
    CNumeralScanner scanner(source);
    double value = 0.0;
    bool extracted = scanner.Extract(value);
    while (extracted) {
        values.Add(value);
        if (values.GetCount() >= kMaxPotentialValues)
            return true;  // the rest of the file is not read
        extracted = scanner.Extract(value);
    }
    return false;
}

PotentialReadResult ReadPotentialValues(const std::string& path, CDoubleArray& values)
{
    // Only regular files: a directory opens like an empty file on some systems, and a
    // named pipe without a writer would block the program for good.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {false, false};

    std::ifstream file(path);
    if (file.fail())
        return {false, false};
    const bool capped = ReadPotentialStream(*file.rdbuf(), values);
    return {true, capped};
}
