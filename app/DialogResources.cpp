/*
 * Turns a dialog id into a complete description of that dialog: title, size, font and a list of
 * controls with their positions. One switch holds the layouts, and each call builds a new
 * template, so callers share no state. Control ids are unique only within a dialog: IDC_J,
 * IDC_STALE and IDC_POMOC come back in several, so code that handles one must know which dialog it
 * belongs to. An id without a case is not reported as an error but gives an empty template.
 */
#include "DialogResources.h"

#include "LegendBitmap.h"
#include "Resource.h"

#include "framework/FrameworkIds.h"

DialogTemplate DialogResource(int id)
{
    switch (id) {
    case IDD_ODSW:
        // The labels and the field read as one sentence across the row: the first label ends at x
        // 35, the field covers 40 to 55 and the last word starts at 60. Widening the field means
        // moving that word.
        return {IDD_ODSW, "Czestotliwosc odswiezania", 87, 36, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 5, 20, 35, 14),
                 PushButton(IDCANCEL, "Cancel", 50, 20, 30, 14),
                 Label("Rysuj co ", 5, 5, 30, 10),
                 EditField(IDC_EVERY, 40, 5, 15, 12, true, true),
                 Label("paczke", 60, 5, 25, 10)}};
    case IDD_OSCY:
        // The group box only surrounds the radio buttons by position: it covers y 35 to 75 and
        // they start at 45 and 60, so all three must be moved together.
        return {IDD_OSCY, "Oscylator harmoniczny", 122, 76, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 85, 10, 35, 15),
                 PushButton(IDCANCEL, "Cancel", 85, 30, 35, 15),
                 PushButton(IDC_POMOC, "Help", 85, 50, 35, 15),
                 Label("J=", 20, 5, 10, 10),
                 Label("K=", 20, 20, 10, 10),
                 GroupBox("Warunki brzegowe", 5, 35, 75, 40),
                 RadioButton(IDC_STALE, "Stale", 10, 45, 50, 10),
                 RadioButton(IDC_BORNA, "Borna Karmana", 10, 60, 65, 10),
                 EditField(IDC_J, 35, 5, 25, 10, true, false),
                 EditField(IDC_K, 35, 20, 25, 10, false, true)}};
    case IDD_BAR:
        // Takes V where the oscillator takes K, so a lookup of IDC_K finds nothing in this dialog.
        return {IDD_BAR, "Bariera potencjalu", 117, 76, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 80, 10, 35, 14),
                 PushButton(IDCANCEL, "Cancel", 80, 30, 35, 14),
                 Label("J=", 20, 5, 10, 10),
                 Label("V=", 20, 20, 10, 10),
                 EditField(IDC_J, 36, 5, 25, 12, true, false),
                 EditField(IDC_V, 36, 20, 25, 12, false, true),
                 PushButton(IDC_POMOC, "Help", 80, 50, 35, 15),
                 GroupBox("Warunki brzegowe", 0, 35, 75, 40),
                 RadioButton(IDC_STALE, "Stale", 5, 45, 50, 10),
                 RadioButton(IDC_BORNA, "Borna Karmana", 5, 60, 65, 10)}};
    case IDD_DOWPOT:
        // The frame has an id, unlike the other group boxes, so that code can find it. It ends at
        // x 360, just where the legend picture begins. The "Borna Karmana" button is IDC_BORNA_PAD
        // here, not IDC_BORNA, so code reading the boundary choice must ask for the right one.
        return {IDD_DOWPOT, "Dowolny potencjal", 442, 221, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 375, 75, 50, 15),
                 PushButton(IDCANCEL, "Cancel", 375, 95, 50, 14),
                 Picture(LegendBitmap(), 360, 135, 79, 85),
                 GroupBox(QString(), 0, 0, 360, 220, IDC_PAD_FRAME),
                 Label("J=", 375, 10, 10, 10),
                 EditField(IDC_J, 385, 10, 35, 15, true, false),
                 PushButton(IDC_POMOC, "Help", 375, 115, 50, 15),
                 GroupBox("Warunki brzegowe", 365, 30, 75, 40),
                 RadioButton(IDC_STALE, "Stale", 370, 40, 50, 10),
                 RadioButton(IDC_BORNA_PAD, "Borna Karmana", 370, 55, 65, 10)}};
    case IDD_PAR:
        return {IDD_PAR, "Parametry", 147, 76, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 105, 10, 40, 14),
                 Label("Krok czasowy", 5, 5, 45, 10),
                 GroupBox("Warunki brzegowe", 15, 35, 75, 40),
                 RadioButton(IDC_STALE, "Stale", 20, 44, 50, 10),
                 RadioButton(IDC_BORNA, "Borna Karmana", 20, 60, 65, 10),
                 EditField(IDC_STEP, 60, 5, 40, 10, false, true),
                 Label("Punkt startowy", 5, 20, 50, 10),
                 PushButton(IDCANCEL, "Cancel", 105, 30, 40, 14),
                 PushButton(IDC_POMOC, "Help", 105, 50, 40, 15),
                 EditField(IDC_START, 60, 20, 40, 10, false, true)}};
    case IDD_TEMPO:
        // The last label tells the user that 0 in the field means no limit on the frame rate.
        return {IDD_TEMPO, "Tempo", 140, 58, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 95, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 95, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 95, 39, 40, 14),
                 Label("Klatek na sekunde:", 5, 7, 62, 10),
                 EditField(IDC_FPS, 67, 5, 23, 12, true, true),
                 Label("0 - bez ograniczen", 5, 24, 85, 10)}};
    case IDD_PACZKA:
        return {IDD_PACZKA, "Paczka falowa", 150, 80, "MS Sans Serif", 8,
                {DefPushButton(IDOK, "OK", 105, 5, 40, 14),
                 PushButton(IDCANCEL, "Cancel", 105, 22, 40, 14),
                 PushButton(IDC_POMOC, "Help", 105, 39, 40, 14),
                 Label("Energia E=", 5, 7, 45, 10),
                 EditField(IDC_ENERGY, 50, 5, 45, 12, false, true),
                 Label("Szerokosc S=", 5, 22, 45, 10),
                 EditField(IDC_WIDTH, 50, 20, 45, 12, false, true),
                 GroupBox("Kierunek", 5, 37, 90, 38),
                 RadioButton(IDC_RIGHT, "W prawo", 10, 48, 70, 10),
                 RadioButton(IDC_LEFT, "W lewo", 10, 61, 70, 10)}};
    default:
        // Keeps the id that was asked for, but with zero size and no controls; a new dialog needs
        // its own case above.
        return {id, QString(), 0, 0, "MS Sans Serif", 8, {}};
    }
}
