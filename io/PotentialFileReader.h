// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DoubleArray.h"

#include <cstdio>
#include <streambuf>
#include <string>

// A potential file holds one value per grid point, in units of the packet's mean energy.
inline constexpr int kMinPotentialValues = 300;
inline constexpr int kMaxPotentialValues = 100000;

struct PotentialReadResult
{
    bool opened = false;      // false: the file could not be opened for reading
    bool capped = false;      // reading stopped after the 100000th value
    bool readFailed = false;  // the system failed to read the file: the values are incomplete
    std::string reason;       // why it could not be opened or read, in the system's words
    bool valuesLeftOut = false;  // capped, and a value followed the last one read
};

// Reads the numerals of the file at path into values (empty on entry) until the end of the
// file, the first token that is not a numeral, or the 100000th value. Only regular files
// (or links to them) are opened. Shows nothing and never throws for a failing file.
PotentialReadResult ReadPotentialValues(const std::string& path, CDoubleArray& values);

// The same reading from a file that is open for reading, such as standard input.
PotentialReadResult ReadPotentialFile(std::FILE* file, CDoubleArray& values);

// The same reading from an open stream buffer (opened is true). A buffer that throws while
// it reads ends the reading as a read error.
PotentialReadResult ReadPotentialStream(std::streambuf& source, CDoubleArray& values);
