// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

// The language of the texts the user reads. Polish is the program's own: its texts are
// written in it, and it is what every locale but an English one gets.
enum class UiLanguage { Polish, English };

// Chooses from the locale that governs messages (LC_ALL, else LC_MESSAGES, else LANG) and the
// user's preferred UI languages, best first (QLocale::uiLanguages(), which puts LANGUAGE's
// list first). As in gettext, the C and POSIX locales keep the program's own texts and
// LANGUAGE counts only under another locale; otherwise the first of the user's languages
// that the program has wins.
UiLanguage ChooseUiLanguage(const QByteArray& messagesLocale, const QStringList& uiLanguages);

// The same, from this process's environment.
UiLanguage PreferredUiLanguage();
