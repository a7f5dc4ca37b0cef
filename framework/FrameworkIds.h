// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Command ids of the framework's standard commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_EXIT = 57665;
// The pane commands have neighbouring ids, but each is a separate command.
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
// A bar command's id is also the key under which CFrameWnd registers the bar it shows and hides.
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Answers of a modal dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// Both answers are nonzero, so compare with IDYES instead of testing for truth.
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
