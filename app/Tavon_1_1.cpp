// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tavon_1_1.h"

#include "resources/MainFrameResources.h"
#include "MainFrm.h"
#include "Tavon_1_1Doc.h"

#include "framework/FrameworkIds.h"
#include "framework/IdleLoop.h"
#include "framework/SingleDocTemplate.h"
#include "view/Tavon_1_1View.h"

#include <QApplication>

CTavon_1_1App::CTavon_1_1App() : CWinApp(ApplicationName())
{
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
}

bool CTavon_1_1App::InitInstance()
{
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        MainFrameResources(), [] { return std::make_unique<CTavon_1_1Doc>(); },
        [] { return std::make_unique<CMainFrame>(); }, [] { return new CTavon_1_1View; }));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return false;

    m_pMainWnd->show();
    return true;
}

bool CTavon_1_1App::OnIdle(long lCount)
{
    const bool more = CWinApp::OnIdle(lCount);
    auto* view = m_pMainWnd != nullptr
                     ? dynamic_cast<CTavon_1_1View*>(m_pMainWnd->GetActiveView())
                     : nullptr;
    if (view == nullptr || view->IdleTick() == 0)
        return more;
    // Running. With a pace the loop waits for the next frame's time instead of spinning.
    const auto wait = view->RunControl().TimeToNextFrame();
    if (wait.count() <= 0 || IdleLoop() == nullptr)
        return true;
    IdleLoop()->WakeAfter(wait);
    return more;
}

QStringList CTavon_1_1App::ProfileKeys() const
{
    QStringList keys;
    for (const QString& entry : kSettingsEntries)
        keys.append(kSettingsSection + '/' + entry);
    return keys;
}
