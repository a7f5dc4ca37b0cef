// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Preset.h"

#include <QString>

#include <vector>

// How the window offers a preset of "Przykladowy potencjal": the menu command, the dialog that
// asks for J, the strength and the boundary, and the texts of both. The preset itself (its
// ranges, defaults, potential and time step) is in the simulation's table.
struct PresetCommand
{
    PresetKind kind;
    int command;        // the menu item's command id
    int dialog;         // the dialog template's id
    int strengthField;  // the edit field of the strength
    QString menuText;
    QString caption;        // the dialog's title
    QString strengthLabel;  // before the strength's field, as "K="
    QString helpText;       // what "Help" shows
};

// The presets of the menu, in its order, with their texts in the user's language.
std::vector<PresetCommand> PresetCommands();
// The entry of one preset (the drawn and file potentials have none).
PresetCommand PresetCommandFor(PresetKind kind);
