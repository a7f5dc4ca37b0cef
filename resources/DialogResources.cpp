// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogResources.h"

#include "LegendBitmap.h"
#include "PresetCommands.h"
#include "Resource.h"

#include "framework/FrameworkIds.h"
#include "io/TextTranslation.h"
#include "schemes/ProgramSchemes.h"

#include <QCoreApplication>

namespace {

// The context of the dialogs' texts for the translation. The buttons' "OK", "Cancel" and
// "Help" are English in both languages.
struct Dialogs
{
    // Adds static tr() functions, so that free functions can translate without a QObject. The
    // struct's name is the lookup key: renamed, it would no longer find the existing translations.
    Q_DECLARE_TR_FUNCTIONS(Dialogs)
};

// The barrier's dialog, and the layout of any further preset's: J, the strength, the boundary
// and Help.
// clang-format off
DialogTemplate PresetDialogTemplate(const PresetCommand& command)
{
    // The id, caption, strength label and strength field come from the command; the rest is common
    // to the presets that use this layout. The strength label has 10 units of width, as "J=" has,
    // so a preset's label must be as short.
    return {command.dialog, command.caption, 117, 76, "MS Sans Serif", 8,
            {DefPushButton(IDOK, "OK", 80, 10, 35, 14),
             PushButton(IDCANCEL, "Cancel", 80, 30, 35, 14),
             Label("J=", 20, 5, 10, 10),
             Label(command.strengthLabel, 20, 20, 10, 10),
             EditField(IDC_J, 36, 5, 25, 12, true, false),
             EditField(command.strengthField, 36, 20, 25, 12, false, true),
             PushButton(IDC_POMOC, "Help", 80, 50, 35, 15),
             GroupBox(Dialogs::tr("Warunki brzegowe"), 0, 35, 75, 40),
             RadioButton(IDC_STALE, Dialogs::tr("Stale"), 5, 45, 50, 10),
             RadioButton(IDC_BORNA, Dialogs::tr("Borna Karmana"), 5, 60, 65, 10)}};
}
// clang-format on

// "Metoda obliczen": a radio button per scheme of the table, in its order, and OK, Cancel, Help.
DialogTemplate MethodDialogTemplate()
{
    const int rows = static_cast<int>(ProgramSchemes().size());
    // A row takes 15 units and the frame 16 more. Four schemes give 76: the box ends at 3 + 76 =
    // 79, below the last button's end at 15 + 45 + 10 = 70.
    const int groupHeight = 16 + 15 * rows;
    // The height follows the table but stays at least 62, because Help ends at 39 + 14 = 53: a
    // single scheme would otherwise give 31 + 8 = 39 and cut it off.
    DialogTemplate dialog{IDD_METODA, Dialogs::tr("Metoda obliczen"), 210, std::max(62, groupHeight + 8),
                          "MS Sans Serif", 8,
                          {DefPushButton(IDOK, "OK", 165, 5, 40, 14),
                           PushButton(IDCANCEL, "Cancel", 165, 22, 40, 14),
                           PushButton(IDC_POMOC, "Help", 165, 39, 40, 14),
                           GroupBox(Dialogs::tr("Schemat"), 5, 3, 155, groupHeight)}};
    // A button's id comes from the scheme's place in the table, so whoever reads the choice must
    // count in the same order. The labels belong to the table and are looked up under "Schemes",
    // not under Dialogs.
    for (int i = 0; i < rows; ++i)
        dialog.controls.push_back(RadioButton(
            MethodButtonId(i),
            QString::fromStdString(TranslateText("Schemes", ProgramSchemes()[static_cast<std::size_t>(i)].label)),
            10, 15 + 15 * i, 145, 10));
    return dialog;
}

}  // namespace

// The templates are laid out as tables, one control a line: clang-format leaves them so.
// clang-format off
DialogTemplate DialogResource(int id)
{
    // Each call builds its template afresh, so tr() uses the translators installed at that moment.
    // Controls are placed by x, y, width and height within the dialog, whose own size follows its
    // caption.
    switch (id) {
    case IDD_ODSW:
        // The sentence is split around the field, so a translation must fit 30 units before it and
        // 25 after it.
        return {IDD_ODSW, Dialogs::tr("Czestotliwosc odswiezania"), 87, 36, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 5, 20, 35, 14),
                 PushButton(IDCANCEL, "Cancel", 50, 20, 30, 14),
                 //: Before the field of the redraw interval: "Rysuj co [10] paczke"
                 Label(Dialogs::tr("Rysuj co "), 5, 5, 30, 10),
                 EditField(IDC_EVERY, 40, 5, 15, 12, true, true),
                 //: After the field: the states of the packet, that is time steps
                 Label(Dialogs::tr("paczke"), 60, 5, 25, 10)}};
    case IDD_OSCY:
        // Close to the presets' layout but with its own offsets, so a change there does not reach
        // this dialog. The ids IDC_J, IDC_STALE and IDC_BORNA recur in other templates and tell
        // controls apart only within one dialog.
        return {IDD_OSCY, Dialogs::tr("Oscylator harmoniczny"), 122, 76, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 85, 10, 35, 15),
                 PushButton(IDCANCEL, "Cancel", 85, 30, 35, 15),
                 PushButton(IDC_POMOC, "Help", 85, 50, 35, 15),
                 Label("J=", 20, 5, 10, 10),
                 Label("K=", 20, 20, 10, 10),
                 GroupBox(Dialogs::tr("Warunki brzegowe"), 5, 35, 75, 40),
                 //: Fixed boundary conditions: the wave function is zero at the walls
                 RadioButton(IDC_STALE, Dialogs::tr("Stale"), 10, 45, 50, 10),
                 //: Periodic (Born-von Karman) boundary conditions; the radio button is narrow
                 RadioButton(IDC_BORNA, Dialogs::tr("Borna Karmana"), 10, 60, 65, 10),
                 EditField(IDC_J, 35, 5, 25, 10, true, false),
                 EditField(IDC_K, 35, 20, 25, 10, false, true)}};
    case IDD_BAR:
        // The template carries the id held by the barrier's command, which must therefore be
        // IDD_BAR as well.
        return PresetDialogTemplate(PresetCommandFor(PresetKind::Barrier));
    case IDD_DOWPOT:
        // The untitled box is the only group box here with an id, so that code can find it. It
        // takes the left 360 by 220 units and the other controls start at x = 360 or beyond; one
        // moved further left would overlap it. The periodic button is IDC_BORNA_PAD here, not
        // IDC_BORNA, so code shared with the other dialogs must allow for both.
        return {IDD_DOWPOT, Dialogs::tr("Dowolny potencjal"), 442, 221, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 375, 75, 50, 15),
                 PushButton(IDCANCEL, "Cancel", 375, 95, 50, 14),
                 Picture(LegendBitmap(), 360, 135, 79, 85),
                 GroupBox(QString(), 0, 0, 360, 220, IDC_PAD_FRAME),
                 Label("J=", 375, 10, 10, 10),
                 EditField(IDC_J, 385, 10, 35, 15, true, false),
                 PushButton(IDC_POMOC, "Help", 375, 115, 50, 15),
                 GroupBox(Dialogs::tr("Warunki brzegowe"), 365, 30, 75, 40),
                 RadioButton(IDC_STALE, Dialogs::tr("Stale"), 370, 40, 50, 10),
                 RadioButton(IDC_BORNA_PAD, Dialogs::tr("Borna Karmana"), 370, 55, 65, 10)}};
    case IDD_PAR:
        // Labels and fields are paired by position alone, though they stand apart in the list: the
        // time step's at y = 5, the starting point's at y = 20. Move both of a pair together.
        return {IDD_PAR, Dialogs::tr("Parametry"), 147, 76, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 105, 10, 40, 14),
                 Label(Dialogs::tr("Krok czasowy"), 5, 5, 45, 10),
                 GroupBox(Dialogs::tr("Warunki brzegowe"), 15, 35, 75, 40),
                 RadioButton(IDC_STALE, Dialogs::tr("Stale"), 20, 44, 50, 10),
                 RadioButton(IDC_BORNA, Dialogs::tr("Borna Karmana"), 20, 60, 65, 10),
                 EditField(IDC_STEP, 60, 5, 40, 10, false, true),
                 Label(Dialogs::tr("Punkt startowy"), 5, 20, 50, 10),
                 PushButton(IDCANCEL, "Cancel", 105, 30, 40, 14),
                 PushButton(IDC_POMOC, "Help", 105, 50, 40, 15),
                 EditField(IDC_START, 60, 20, 40, 10, false, true)}};
    case IDD_TEMPO:
        // The last label promises that 0 means no limit, so the reader of IDC_FPS has to accept 0
        // as an entry.
        return {IDD_TEMPO, Dialogs::tr("Tempo"), 140, 58, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 95, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 95, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 95, 39, 40, 14),
                 Label(Dialogs::tr("Klatek na sekunde:"), 5, 7, 62, 10),
                 EditField(IDC_FPS, 67, 5, 23, 12, true, true),
                 Label(Dialogs::tr("0 - bez ograniczen"), 5, 24, 85, 10)}};
    case IDD_PACZKA:
        // The direction's box spans y = 37 to 75 and its second button ends at 71. A third row at
        // the same pitch of 13 would end at 84, past the dialog's height of 80.
        return {IDD_PACZKA, Dialogs::tr("Paczka falowa"), 150, 80, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 105, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 105, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 105, 39, 40, 14),
                 Label(Dialogs::tr("Energia E="), 5, 7, 45, 10),
                 EditField(IDC_ENERGY, 50, 5, 45, 12, false, true),
                 Label(Dialogs::tr("Szerokosc S="), 5, 22, 45, 10),
                 EditField(IDC_WIDTH, 50, 20, 45, 12, false, true),
                 GroupBox(Dialogs::tr("Kierunek"), 5, 37, 90, 38),
                 RadioButton(IDC_RIGHT, Dialogs::tr("W prawo"), 10, 48, 70, 10),
                 RadioButton(IDC_LEFT, Dialogs::tr("W lewo"), 10, 61, 70, 10)}};
    case IDD_STAN:
        // Each kind of start has a row of its own, and the two n fields have separate ids, so the
        // stationary state's number and the superposition's are read apart. The third row is the
        // tightest: its last field ends at 160, just short of OK at 165, so its texts cannot grow
        // without widening the dialog.
        return {IDD_STAN, Dialogs::tr("Stan poczatkowy"), 210, 62, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 165, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 165, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 165, 39, 40, 14),
                 RadioButton(IDC_START_PACKET, Dialogs::tr("Paczka gaussowska"), 5, 7, 140, 10),
                 RadioButton(IDC_START_STATE, Dialogs::tr("Stan stacjonarny n="), 5, 24, 88, 10),
                 EditField(IDC_STATE_N, 95, 22, 24, 12, true, true),
                 RadioButton(IDC_START_SUPERPOSITION, Dialogs::tr("Superpozycja n="), 5, 41, 88, 10),
                 EditField(IDC_SUPERPOSITION_N, 95, 39, 24, 12, true, true),
                 Label(Dialogs::tr("m="), 123, 41, 17, 10),
                 EditField(IDC_SUPERPOSITION_M, 140, 39, 20, 12, true, true)}};
    case IDD_METODA:
        // The one template whose height depends on a table, hence built by a function of its own.
        return MethodDialogTemplate();
    case IDD_LEKCJA:
        // The notes take what height is left, ending at 22 + 103 = 125 of 130. There is no Help
        // button here, so code that sets one up for every dialog must not count on finding it.
        return {IDD_LEKCJA, Dialogs::tr("Zapisz lekcje"), 250, 130, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 205, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 205, 22, 40, 14),
                 //: The lesson's title, as the menu "Plik -> Lekcje" and the status line show it
                 Label(Dialogs::tr("Tytul:"), 5, 7, 35, 10),
                 EditField(IDC_TITLE, 40, 5, 160, 12, false, true),
                 //: A few lines for the teacher, shown when the lesson opens
                 Label(Dialogs::tr("Uwagi:"), 5, 22, 35, 10),
                 TextField(IDC_NOTES, 40, 22, 160, 103)}};
    case IDD_JEDNOSTKI:
        // The second row reads as one phrase: the button ends at 5 + 112 = 117, where the length's
        // field begins, and "nm" follows the field's end at 150. The unit is a symbol and stays
        // out of the translation. The last label is indented to 17 to belong to the second choice.
        return {IDD_JEDNOSTKI, Dialogs::tr("Jednostki"), 215, 58, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 170, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 170, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 170, 39, 40, 14),
                 //: The program's own units: the box is 1 long, energies in the standard packet's
                 RadioButton(IDC_UNITS_BOX, Dialogs::tr("Jednostki pudelka (dlugosc 1)"), 5, 7, 160, 10),
                 //: Followed by the length's field and "nm"
                 RadioButton(IDC_UNITS_PHYSICAL, Dialogs::tr("Elektron w pudelku o dlugosci"), 5, 24, 112, 10),
                 EditField(IDC_BOX_LENGTH, 117, 22, 33, 12, false, true),
                 Label(QStringLiteral("nm"), 153, 24, 12, 10),
                 Label(Dialogs::tr("x w nm, E i V w eV, t w fs"), 17, 39, 148, 10)}};
    default:
        // The other presets are found by their dialog id, so one added to the table needs no case
        // of its own, provided its id does not clash with a case above.
        for (const PresetCommand& command : PresetCommands()) {
            if (command.dialog == id)
                return PresetDialogTemplate(command);
        }
        // An unknown id gives a template of no size and without controls instead of an error; a
        // caller can tell it by the empty list.
        return {id, QString(), 0, 0, "MS Sans Serif", 8, {}};
    }
}
// clang-format on
