// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Resource and command ids of Tavon.
inline constexpr int IDS_APP_NAME = 57344;

inline constexpr int ID_PLIK_DOWOLNY = 32771;
inline constexpr int ID_PLIK_OTWORZ = 32773;
inline constexpr int ID_PLIK_OSCYLATOR = 32774;
inline constexpr int ID_PLIK_BARIERA = 32775;
inline constexpr int ID_OPCJE_LICZ = 32777;
inline constexpr int ID_OPCJE_ZATRZYMAJ = 32778;
inline constexpr int ID_OPCJE_WYNIK = 32779;
inline constexpr int ID_WIDOK_ODSWIEZANIE = 32784;
inline constexpr int ID_OPCJE_KROK = 32790;          // one redraw interval, then a frame
inline constexpr int ID_OPCJE_TEMPO = 32791;         // frames per second at most
inline constexpr int ID_OPCJE_PACZKA = 32792;        // the packet's energy, width, direction
inline constexpr int ID_OPCJE_POCHLANIANIE = 32793;  // absorbing edges on or off
inline constexpr int ID_PLIK_ZAPISZ_OBRAZ = 32794;   // the frame as a PNG file
inline constexpr int ID_WIDOK_LEKCYJNY = 32795;      // the teaching view on or off
inline constexpr int ID_WIDOK_PED = 32796;           // the momentum panel on or off
inline constexpr int ID_WIDOK_RE_IM = 32797;         // Re psi and Im psi on or off
inline constexpr int ID_WIDOK_FAZA = 32798;          // the phase's colours on or off
inline constexpr int ID_WIDOK_POZIOMY = 32799;       // the energy levels on or off
// The menu item of the teaching part with this index of its table (TeachingParts.h): the
// first four above, any further from 32850 on.
constexpr int TeachingPartCommandId(int index)
{
    return index <= 3 ? ID_WIDOK_PED + index : 32850 + (index - 4);
}
inline constexpr int ID_OPCJE_STAN = 32800;          // the initial state of the next set-ups
inline constexpr int ID_OPCJE_PIERWSZY_KROK = 32801; // the exact first step on or off
inline constexpr int ID_OPCJE_METODA = 32802;        // the scheme of the next set-ups
inline constexpr int ID_OPCJE_OD_NOWA = 32803;       // the experiment on screen from t = 0
inline constexpr int ID_PLIK_OTWORZ_LEKCJE = 32804;  // a lesson file, started at once
inline constexpr int ID_PLIK_ZAPISZ_LEKCJE = 32805;  // the experiment and view as a lesson
inline constexpr int ID_WIDOK_PASEK_LEKCJI = 32806;  // the lesson bar: restart and speed
inline constexpr int ID_WIDOK_SUWAKI = 32807;        // the lesson panel beside the picture
inline constexpr int ID_OPCJE_ZMIERZ_POLOZENIE = 32808;  // a measurement of the position
inline constexpr int ID_OPCJE_ZMIERZ_ENERGIE = 32809;    // a measurement of the energy
inline constexpr int ID_WIDOK_JEDNOSTKI = 32830;         // box or physical units
inline constexpr int ID_PLIK_NAGRAJ_FILM = 32831;        // a video of the frames until Stop
// The speed with this index of its table (SpeedCommands.h).
constexpr int SpeedCommandId(int index)
{
    return 32810 + index;
}
// The ready-made lesson with this index of the folder's list, and the recent lessons.
inline constexpr int kShippedLessonItems = 16;
constexpr int ShippedLessonCommandId(int index)
{
    return 32860 + index;
}
inline constexpr int kRecentLessonItems = 4;
constexpr int RecentLessonCommandId(int index)
{
    return 32880 + index;
}

// Dialog templates and their controls.
inline constexpr int IDD_ODSW = 132;
inline constexpr int IDD_OSCY = 133;
inline constexpr int IDD_BAR = 134;
inline constexpr int IDD_DOWPOT = 135;
inline constexpr int IDD_PAR = 136;
inline constexpr int IDD_TEMPO = 137;
inline constexpr int IDD_PACZKA = 138;
inline constexpr int IDD_STAN = 139;
inline constexpr int IDD_METODA = 140;
inline constexpr int IDD_LEKCJA = 141;
inline constexpr int IDD_JEDNOSTKI = 142;

inline constexpr int IDC_EVERY = 1001;         // steps between two pictures
inline constexpr int IDC_POMOC = 1002;         // "Help"
inline constexpr int IDC_STALE = 1003;         // radio button "Stale"
inline constexpr int IDC_BORNA = 1004;         // radio button "Borna Karmana"
inline constexpr int IDC_PAD_FRAME = 1004;     // the drawing dialog: the frame around the pad
inline constexpr int IDC_BORNA_PAD = 1006;     // the drawing dialog: "Borna Karmana"
inline constexpr int IDC_J = 1005;             // grid points J
inline constexpr int IDC_K = 1006;             // oscillator strength K
inline constexpr int IDC_V = 1007;             // barrier height V
inline constexpr int IDC_STEP = 1010;          // time step
inline constexpr int IDC_START = 1013;         // start point
inline constexpr int IDC_FPS = 1014;           // frames per second
inline constexpr int IDC_ENERGY = 1015;        // the packet's energy E
inline constexpr int IDC_WIDTH = 1016;         // the packet's width S
inline constexpr int IDC_RIGHT = 1017;         // radio button "W prawo"
inline constexpr int IDC_LEFT = 1018;          // radio button "W lewo"
inline constexpr int IDC_START_PACKET = 1019;  // radio button "Paczka gaussowska"
inline constexpr int IDC_START_STATE = 1020;   // radio button "Stan stacjonarny"
inline constexpr int IDC_START_SUPERPOSITION = 1021;  // radio button "Superpozycja"
inline constexpr int IDC_STATE_N = 1022;              // the stationary state's n
inline constexpr int IDC_SUPERPOSITION_N = 1023;      // the superposition's n
inline constexpr int IDC_SUPERPOSITION_M = 1024;      // ... and m
inline constexpr int IDC_TITLE = 1025;               // a lesson's title
inline constexpr int IDC_NOTES = 1026;               // a lesson's notes
inline constexpr int IDC_UNITS_BOX = 1027;           // radio button: the box's own units
inline constexpr int IDC_UNITS_PHYSICAL = 1028;      // radio button: an electron in a box
inline constexpr int IDC_BOX_LENGTH = 1029;          // the box's length, nm
// The method dialog's radio button of the scheme with this index of its table.
constexpr int MethodButtonId(int index)
{
    return 1100 + index;
}
