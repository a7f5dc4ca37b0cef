// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLanguage.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// Works out the language of the program's texts from environment variables, the system's list of
// UI languages and the translation files in the resource folder. PreferredUiLanguage hands the
// first two to ChooseUiLanguage, which checks them against the available languages and falls back
// on Polish. These constants both build a file name and take it apart again, so the two directions
// stay in step.
const QString kTranslationFolder = QStringLiteral(":/i18n/");
const QString kTranslationPrefix = QStringLiteral("tavon_");
const QString kTranslationSuffix = QStringLiteral(".qm");

bool IsCLocale(const QByteArray& name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.");
}

QByteArray MessagesLocale()
{
    // An empty variable counts as unset, as in the C library.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}  // namespace

QString TranslationFile(const UiLanguage& language)
{
    return kTranslationFolder + kTranslationPrefix + language.code + kTranslationSuffix;
}

std::vector<UiLanguage> AvailableUiLanguages()
{
    std::vector<UiLanguage> languages = {UiLanguage::Polish};
    const QStringList files =
        QDir(kTranslationFolder).entryList({kTranslationPrefix + "*" + kTranslationSuffix});
    for (const QString& file : files) {
        // "tavon_en.qm" loses its prefix, then its suffix, and leaves "en".
        const QString code =
            file.mid(kTranslationPrefix.size()).chopped(kTranslationSuffix.size());
        // Polish already heads the list; a file for it must not add it twice.
        if (code != UiLanguage::Polish.code)
            languages.push_back({code});
    }
    return languages;
}

UiLanguage ChooseUiLanguage(const QByteArray& messagesLocale, const QStringList& uiLanguages,
                            const std::vector<UiLanguage>& available)
{
    if (IsCLocale(messagesLocale))
        return UiLanguage::Polish;
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        // QLocale turns a name it does not know into the C locale, which says nothing about the
        // user's wish.
        if (language == QLocale::C || language == QLocale::AnyLanguage)
            continue;
        // Only the language counts, not the territory: "en_GB" is looked up as "en".
        const UiLanguage candidate{QLocale::languageToCode(language)};
        if (std::find(available.begin(), available.end(), candidate) != available.end())
            return candidate;
    }
    return UiLanguage::Polish;
}

UiLanguage PreferredUiLanguage()
{
    return ChooseUiLanguage(MessagesLocale(), QLocale::system().uiLanguages());
}
