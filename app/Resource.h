/*
 * Numbers the main window's resources and commands; the values are distinct, since menu, toolbar
 * and command handling tell commands apart by number alone.
 */
#pragma once

// Resource and command ids of Tavon.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDS_APP_NAME = 57344;

inline constexpr int ID_PLIK_DOWOLNY = 32771;
inline constexpr int ID_PLIK_OTWORZ = 32773;
inline constexpr int ID_PLIK_OSCYLATOR = 32774;
inline constexpr int ID_PLIK_BARIERA = 32775;
inline constexpr int ID_OPCJE_LICZ = 32777;
inline constexpr int ID_OPCJE_ZATRZYMAJ = 32778;
inline constexpr int ID_OPCJE_WYNIK = 32779;
inline constexpr int ID_WIDOK_ODSWIEZANIE = 32784;
