// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// The speeds "Opcje -> Szybkosc" offers: each a multiple of the normal speed at which the
// standard packet crosses the box in about five seconds, or 0 for the classic pace of "Tempo"
// and the redraw interval.
struct SpeedCommand
{
    int command;  // the menu item's command id
    QString menuText;
    double speed;
};

// In the menu's order, the classic pace first.
std::vector<SpeedCommand> SpeedCommands();
