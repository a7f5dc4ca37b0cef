// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UiLanguage.h"

// Loads the translation of the window's and tavon-batch's texts, built into the program, for
// QCoreApplication::translate and for the texts of the core. Polish needs none: it removes a
// translation installed before. Returns false if the translation could not be loaded, in
// which case the texts stay Polish.
bool InstallTranslation(UiLanguage language);

// Installs the translation for the user's preferred language (PreferredUiLanguage()).
bool InstallPreferredTranslation();
