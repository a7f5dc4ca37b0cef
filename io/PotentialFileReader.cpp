#include "PotentialFileReader.h"

#include "NumeralScanner.h"

#include <filesystem>
#include <fstream>
#include <system_error>

bool ReadPotentialStream(std::streambuf& source, CDoubleArray& values)
{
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
    // A directory opens like an empty file on some systems; it is no potential file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return {false, false};

    std::ifstream file(path);
    if (file.fail())
        return {false, false};
    const bool capped = ReadPotentialStream(*file.rdbuf(), values);
    return {true, capped};
}
