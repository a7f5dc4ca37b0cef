// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeachingPartCommands.h"

#include "Resource.h"

#include <QCoreApplication>

namespace {

struct MenuItem
{
    int command;
    const char* text;
};

// By TeachingPart.
constexpr MenuItem kMenuItems[kTeachingPartCount] = {
    {ID_WIDOK_PED, QT_TRANSLATE_NOOP("MainFrame", "Rozklad pedu")},
    {ID_WIDOK_RE_IM, QT_TRANSLATE_NOOP("MainFrame", "Czesc rzeczywista i urojona")},
    {ID_WIDOK_FAZA, QT_TRANSLATE_NOOP("MainFrame", "Kolor fazy")},
    {ID_WIDOK_POZIOMY, QT_TRANSLATE_NOOP("MainFrame", "Poziomy energii")},
};

}  // namespace

std::vector<TeachingPartCommand> TeachingPartCommands()
{
    std::vector<TeachingPartCommand> commands;
    for (const TeachingPartRow& row : TeachingPartRows()) {
        const MenuItem& item = kMenuItems[static_cast<std::size_t>(row.part)];
        commands.push_back({row.part, item.command,
                            QCoreApplication::translate("MainFrame", item.text),
                            QString::fromLatin1(row.settingsKey.data(),
                                                static_cast<int>(row.settingsKey.size()))});
    }
    return commands;
}
