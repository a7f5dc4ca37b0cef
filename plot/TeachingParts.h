// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The parts of the teaching view a user switches on and off.
enum class TeachingPart {
    MomentumPanel,
    RealAndImaginary,
    PhaseColours,
    EnergyLevels,
    LogDensity,
    FollowingScale,
    WellLevels,
    LargeType
};
inline constexpr std::size_t kTeachingPartCount = 8;

// One part, one row: its item in the window's "Widok" menu, the key under which the window
// remembers it, and tavon-batch's option with its help. The drawing and the animation's
// colours ask the picture whether it is shown.
struct TeachingPartRow
{
    TeachingPart part;
    const char* menuText;          // Polish, translated in the context "MainFrame"
    std::string_view settingsKey;  // "MomentumPanel"
    std::string_view option;       // "momentum-panel", without its dashes
    std::string_view help;         // --help's text
};

// Every part, in the order of the menu.
std::span<const TeachingPartRow> TeachingPartRows();
const TeachingPartRow& RowOf(TeachingPart part);
