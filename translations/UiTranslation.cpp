// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTranslation.h"

#include "io/TextTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

// Keeps at most one translator installed, owned by a static that installing and removing share.
// InstallTranslation takes the old one out first, so a failed load leaves the program's own texts.
// On success Qt and the core's text lookup both draw on the new one.
std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::string LookUpWithQt(const char* context, const char* sourceText)
{
    return QCoreApplication::translate(context, sourceText).toStdString();
}

void RemoveInstalled()
{
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    SetTextLookup(nullptr);
}

}  // namespace

bool InstallTranslation(UiLanguage language)
{
    RemoveInstalled();
    if (language.IsProgramsOwn())
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(TranslationFile(language)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    // Qt does not take ownership, so the static must keep the translator alive while it is
    // installed.
    Installed() = std::move(translator);
    SetTextLookup(&LookUpWithQt);
    return true;
}

bool InstallPreferredTranslation()
{
    return InstallTranslation(PreferredUiLanguage());
}
