// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/TeachingParts.h"

#include <QString>

#include <vector>

// How the window offers a part of the teaching view: its item in "Widok" and the key under
// which its state is kept, from the part's row (TeachingParts.h), with its command id.
struct TeachingPartCommand
{
    TeachingPart part;
    int command;       // the menu item's command id
    QString menuText;  // in the user's language
    QString settingsKey;
};

// The parts of the menu, in its order (the table's).
std::vector<TeachingPartCommand> TeachingPartCommands();
