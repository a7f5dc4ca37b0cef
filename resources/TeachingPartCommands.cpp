// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingPartCommands.h"

#include "Resource.h"

#include <QCoreApplication>

// Turns the rows of the teaching parts' table into menu commands, in the table's order, with texts
// translated at each call.
std::vector<TeachingPartCommand> TeachingPartCommands()
{
    std::vector<TeachingPartCommand> commands;
    for (const TeachingPartRow& row : TeachingPartRows()) {
        // The id comes from the part's enum value, not its position in the loop: 3 gives 32799, 4
        // gives 32850.
        commands.push_back({row.part, TeachingPartCommandId(static_cast<int>(row.part)),
                            QCoreApplication::translate("MainFrame", row.menuText),
                            QString::fromLatin1(row.settingsKey.data(),
                                                static_cast<int>(row.settingsKey.size()))});
    }
    return commands;
}
