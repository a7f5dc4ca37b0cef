// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values the window starts with before the user has confirmed a dialog; tavon-batch takes
// them as its defaults too. Each potential's own values are in its entry of the preset table
// (Preset.cpp).

inline constexpr int kInitialStepsPerFrame = 10;
