// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpeedCommands.h"

#include "Resource.h"

#include <QCoreApplication>

namespace {

// Keeps the speeds as constant rows and turns them into menu commands on request, translating the
// texts at each call.
struct SpeedRow
{
    const char* menuText;  // Polish, translated in the context "MainFrame"
    double speed;
};

constexpr SpeedRow kSpeeds[] = {
    {QT_TRANSLATE_NOOP("MainFrame", "Jak w oryginale: Tempo i odswiezanie"), 0.0},
    {QT_TRANSLATE_NOOP("MainFrame", "Wolno"), 0.25},
    {QT_TRANSLATE_NOOP("MainFrame", "Normalnie"), 1.0},
    {QT_TRANSLATE_NOOP("MainFrame", "Szybko"), 4.0},
};

}  // namespace

std::vector<SpeedCommand> SpeedCommands()
{
    std::vector<SpeedCommand> commands;
    // The row's position fixes its command id: "Normalnie", at index 2, gets 32812. Reordering the
    // rows therefore moves the ids too.
    int index = 0;
    for (const SpeedRow& row : kSpeeds)
        commands.push_back({SpeedCommandId(index++),
                            QCoreApplication::translate("MainFrame", row.menuText), row.speed});
    return commands;
}
