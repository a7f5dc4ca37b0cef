// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A language of the texts the user reads, by its ISO 639 code ("pl", "en"). Polish is the
// program's own: its texts are written in it, and it is what a locale gets whose language has
// no translation. The others are the translations built into the program (tavon_<code>.qm).
struct UiLanguage
{
    QString code;

    static const UiLanguage Polish;
    static const UiLanguage English;

    bool IsProgramsOwn() const { return code == Polish.code; }
    bool operator==(const UiLanguage&) const = default;
};
inline const UiLanguage UiLanguage::Polish{QStringLiteral("pl")};
inline const UiLanguage UiLanguage::English{QStringLiteral("en")};

// Where the translation into a language is built in: ":/i18n/tavon_<code>.qm".
QString TranslationFile(const UiLanguage& language);
// The program's own language and every translation built in, the program's first.
std::vector<UiLanguage> AvailableUiLanguages();

// Chooses from the locale that governs messages (LC_ALL, else LC_MESSAGES, else LANG) and the
// user's preferred UI languages, best first (QLocale::uiLanguages(), which puts LANGUAGE's
// list first). As in gettext, the C and POSIX locales keep the program's own texts and
// LANGUAGE counts only under another locale; otherwise the first of the user's languages
// that the program has wins.
UiLanguage ChooseUiLanguage(const QByteArray& messagesLocale, const QStringList& uiLanguages,
                            const std::vector<UiLanguage>& available = AvailableUiLanguages());

// The same, from this process's environment.
UiLanguage PreferredUiLanguage();
