// SPDX-License-Identifier: GPL-3.0-or-later
// Tavon: the time evolution of a one-dimensional Gaussian wave packet.

#include "Tavon_1_1.h"

#include "io/TemporaryFiles.h"
#include "translations/UiTranslation.h"

#include "TavonVersion.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Ended by a signal (a session's logout, kill), the window leaves no temporary file of a
    // recording or a save beside its target.
    TemporaryFiles::RemoveOnEndingSignals();
    QCoreApplication::setApplicationName(QStringLiteral("Tavon_1_1"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTavonVersion));
    // Answered before the window's platform starts, so that they need no display.
    CWinApp::AnswerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.tavon.tavon"));
    InstallPreferredTranslation();  // before any text is made

    CWinApp::SetProcessArguments(argc, argv);
    CTavon_1_1App app;
    return app.Run();
}
