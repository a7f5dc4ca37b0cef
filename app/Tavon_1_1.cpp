// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tavon_1_1.h"

#include "resources/MainFrameResources.h"
#include "resources/Resource.h"
#include "MainFrm.h"
#include "Tavon_1_1Doc.h"

#include "framework/FrameworkIds.h"
#include "framework/IdleLoop.h"
#include "framework/RecentFileList.h"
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
    // Comes before the settings are loaded, because the key decides where they are read from. The
    // 4 is the length of the recent file list.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);

    // The template gets functions rather than objects, so document, frame and view are made only
    // when a document is opened.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        MainFrameResources(), [] { return std::make_unique<CTavon_1_1Doc>(); },
        [] { return std::make_unique<CMainFrame>(); }, [] { return new CTavon_1_1View; }));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // "tavon FILE.tavon-lesson" opens a lesson in a new document; any other file is the
    // document, as it always was.
    QString lesson;
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen &&
        commandLine.m_strFileName.endsWith(QStringLiteral(".tavon-lesson"))) {
        lesson = commandLine.m_strFileName;
        // Clears the file name as well as the command, so the lesson file is not also opened as
        // the document.
        commandLine = CCommandLineInfo();
    }
    if (!ProcessShellCommand(commandLine))
        return false;

    m_pMainWnd->show();
    // The lesson waits until here because the view exists only after the shell command has run.
    if (!lesson.isEmpty()) {
        if (auto* view = dynamic_cast<CTavon_1_1View*>(m_pMainWnd->GetActiveView()))
            view->OpenLessonFile(lesson);
    }
    return true;
}

bool CTavon_1_1App::OnIdle(long lCount)
{
    const bool more = CWinApp::OnIdle(lCount);
    auto* view = m_pMainWnd != nullptr
                     ? dynamic_cast<CTavon_1_1View*>(m_pMainWnd->GetActiveView())
                     : nullptr;
    // A tick of 0 means that nothing is running, so only the framework's own work decides about
    // further idle calls.
    if (view == nullptr || view->IdleTick() == 0)
        return more;
    // Running. With a pace the loop waits for the next frame's time instead of spinning.
    const auto wait = view->RunControl().TimeToNextFrame();
    // Returning true asks for the next idle call at once, either because the frame is due or
    // because no loop can be told to wake later.
    if (wait.count() <= 0 || IdleLoop() == nullptr)
        return true;
    // With 20 ms left, say, the wake-up is set for 20 ms and the loop may sleep until then unless
    // the framework has more to do.
    IdleLoop()->WakeAfter(wait);
    return more;
}

QStringList CTavon_1_1App::ProfileKeys() const
{
    // Keys have the form section/entry, followed by those of the recent lessons list.
    QStringList keys;
    for (const QString& entry : kSettingsEntries)
        keys.append(kSettingsSection + '/' + entry);
    return keys + CRecentFileList(kRecentLessonsGroup, kRecentLessonItems).Keys();
}
