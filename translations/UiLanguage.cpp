// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLanguage.h"

#include <QLocale>

namespace {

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

UiLanguage ChooseUiLanguage(const QByteArray& messagesLocale, const QStringList& uiLanguages)
{
    if (IsCLocale(messagesLocale))
        return UiLanguage::Polish;
    for (const QString& name : uiLanguages) {
        switch (QLocale(name).language()) {
        case QLocale::English: return UiLanguage::English;
        case QLocale::Polish: return UiLanguage::Polish;
        default: break;
        }
    }
    return UiLanguage::Polish;
}

UiLanguage PreferredUiLanguage()
{
    return ChooseUiLanguage(MessagesLocale(), QLocale::system().uiLanguages());
}
