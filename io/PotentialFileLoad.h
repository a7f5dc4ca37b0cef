// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DoubleArray.h"
#include "PotentialFileReader.h"

#include <cstdio>
#include <string>

// Loading a potential file as both front ends do: read the values, then decide whether they
// can be used and what the user is told.

enum class PotentialFileOutcome {
    Loaded,        // between 300 and 99999 values
    Capped,        // 100000 values, the rest of the file unread: usable, with a warning
    NotOpened,     // the file could not be opened
    NotRead,       // the system failed while reading it
    TooFewValues,  // fewer than 300 values
};

struct PotentialFileLoad
{
    PotentialFileOutcome outcome = PotentialFileOutcome::NotOpened;
    std::string reason;  // the system's words, for NotOpened and NotRead
    bool valuesLeftOut = false;  // Capped, and the file held more values than were read

    bool Usable() const
    {
        return outcome == PotentialFileOutcome::Loaded || outcome == PotentialFileOutcome::Capped;
    }
};

PotentialFileLoad LoadPotentialFile(const std::string& path, CDoubleArray& values);
// From a file that is already open for reading, such as standard input.
PotentialFileLoad LoadPotentialFile(std::FILE* file, CDoubleArray& values);
PotentialFileLoad ClassifyPotentialRead(const PotentialReadResult& result, int count);

enum class MessageSeverity { Error, Warning };

// What the user is told about an outcome: the text, in which %1 stands for the number, and
// whether it is an error or a warning. Loaded has no message (an empty text).
struct PotentialFileMessage
{
    const char* text;
    int number;
    MessageSeverity severity;
};

PotentialFileMessage MessageFor(PotentialFileOutcome outcome);
// The text, translated if a translation is loaded, with its number in place (UTF-8).
std::string MessageText(const PotentialFileMessage& message);
