// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TeachingParts.h"

#include "sim/UnitScale.h"

#include <array>
#include <string>

// What determines the pixels of a picture but not the numbers: the view and its parts, the
// size of the client area it is drawn for, the language of its texts, the units its numbers
// are shown in (tavon-batch's tables follow the same units).
struct PictureOptions
{
    bool teachingView = false;  // the teaching view instead of the original plot
    std::array<bool, kTeachingPartCount> parts{};  // by TeachingPart
    int width = 800;
    int height = 600;
    std::string language;  // as a translation's file names it ("en"); empty: the user's
    UnitScale units;

    bool Shows(TeachingPart part) const { return parts[static_cast<std::size_t>(part)]; }
    void Show(TeachingPart part, bool shown) { parts[static_cast<std::size_t>(part)] = shown; }
    // A part as the picture draws it: shown, and in the teaching view.
    bool Draws(TeachingPart part) const { return teachingView && Shows(part); }

    bool operator==(const PictureOptions&) const = default;
};
