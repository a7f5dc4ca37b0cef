// SPDX-License-Identifier: GPL-3.0-or-later
#include "PresetCommands.h"

#include "Resource.h"

#include <QCoreApplication>

#include <algorithm>

// Ties each preset potential to its menu command, dialog, strength field and texts. The table is
// built anew on every call, so its texts follow the translator installed at that moment. The main
// menu takes its rows in this order, while PresetCommandFor searches them by kind.
std::vector<PresetCommand> PresetCommands()
{
    // The texts keep the translation contexts of the menu and the dialogs they appear in.
    return {
        {PresetKind::Oscillator, ID_PLIK_OSCYLATOR, IDD_OSCY, IDC_K,
         QCoreApplication::translate("MainFrame", "Oscylator"),
         QCoreApplication::translate("Dialogs", "Oscylator harmoniczny"), QStringLiteral("K="),
         QCoreApplication::translate("CDiaolgOscy",
                                     "J-ilość przedziałów na które zostało podzielone pudełko\n"
                                     "K-współczynnik sprężystości wyrażony w jednostkach "
                                     "średniej energi paczki falowej")},
        {PresetKind::Barrier, ID_PLIK_BARIERA, IDD_BAR, IDC_V,
         QCoreApplication::translate("MainFrame", "Bariera potencjalu"),
         QCoreApplication::translate("Dialogs", "Bariera potencjalu"), QStringLiteral("V="),
         QCoreApplication::translate("CDialogbar",
                                     "J-ilość przedziałów na które zostało podzielone pudełko\n"
                                     "V-wysokość bariery potencjału wyrażony w jednostkach "
                                     "średniej energi paczki falowej")},
    };
}

PresetCommand PresetCommandFor(PresetKind kind)
{
    // The table is held in a local because both iterators must come from the same vector; two
    // calls would give two unrelated ones.
    const std::vector<PresetCommand> commands = PresetCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [kind](const PresetCommand& c) { return c.kind == kind; });
    // The row is copied out before the vector goes away. A kind without a row gives an entry with
    // zero ids and empty texts, so command == 0 tells the caller that nothing was found.
    return found != commands.end() ? *found : PresetCommand{kind, 0, 0, 0, {}, {}, {}, {}};
}
