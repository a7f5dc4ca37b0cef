#pragma once

#include "DoubleArray.h"

#include <streambuf>
#include <string>

// A potential file holds one value per grid point, in units of the packet's mean energy.
inline constexpr int kMinPotentialValues = 300;
inline constexpr int kMaxPotentialValues = 100000;

struct PotentialReadResult
{
    bool opened;  // false: the file could not be opened for reading
    bool capped;  // reading stopped after the 100000th value
};

// Reads the numerals of the file at path into values (empty on entry) until the end of the
// file, the first token that is not a numeral, or the 100000th value. Shows nothing.
PotentialReadResult ReadPotentialValues(const std::string& path, CDoubleArray& values);

// The same reading from an open stream buffer; returns whether the cap was reached.
bool ReadPotentialStream(std::streambuf& source, CDoubleArray& values);
