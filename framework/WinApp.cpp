// SPDX-License-Identifier: GPL-3.0-or-later
#include "WinApp.h"

#include "FileDialogs.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "IdleLoop.h"
#include "NativePath.h"
#include "RecentFileList.h"
#include "SettingsStore.h"
#include "SingleDocTemplate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

namespace {

// Runs an application from start-up to exit and keeps its settings. Run leads from the derived
// class's InitInstance through Qt's event loop to ExitInstance, which saves the settings and
// destroys the template with its frame and document. The profile calls work on settings in memory
// and need LoadStdProfileSettings first; until then reads give their defaults and writes are
// dropped. Opening a file, from the command line or by command, ends in the template's
// OpenDocumentFile, where an empty path means a new document.
CWinApp* g_currentApp = nullptr;
QStringList g_processArguments;

}  // namespace

QString AfxGetAppName()
{
    return g_currentApp != nullptr ? g_currentApp->AppName() : QCoreApplication::applicationName();
}

CWinApp::CWinApp(QString appName) : m_strAppName(std::move(appName))
{
    g_currentApp = this;
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp()
{
    // g_currentApp stays set while these go, so code run by their destructors can still call
    // Current(). The idle loop goes first because its callback holds this.
    m_idleLoop.reset();
    m_docTemplate.reset();
    m_recentFiles.reset();
    m_settings.reset();
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

CWinApp* CWinApp::Current()
{
    return g_currentApp;
}

bool CWinApp::OnIdle(long lCount)
{
    if (lCount <= 0) {
        if (m_pMainWnd != nullptr)
            m_pMainWnd->OnUpdateCmdUI();
        return true;
    }
    return false;
}

int CWinApp::ExitInstance()
{
    // Run comes here after a failed InitInstance too, so either may still be null. WriteList must
    // come before Write, which saves only what the store holds by then.
    if (m_recentFiles && m_settings) {
        m_recentFiles->WriteList(*m_settings);
        m_settings->Write();
    }
    m_docTemplate.reset();
    return 0;
}

void CWinApp::StartIdleLoop()
{
    if (!m_idleLoop)
        m_idleLoop = std::make_unique<CIdleLoop>([this](long count) { return OnIdle(count); });
}

int CWinApp::Run()
{
    StartIdleLoop();
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    const int status = QApplication::exec();
    const int exitStatus = ExitInstance();
    // A failing status from exec wins: 3 and 0 give 3, while 0 and 2 give 2.
    return status != 0 ? status : exitStatus;
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
    m_recentFiles = std::make_unique<CRecentFileList>(QStringLiteral("Recent File List"),
                                                      maxRecentFiles);
    // The store needs the full key list before it reads: a key in the file that is in neither list
    // stops the file from being written back. SetRegistryKey must have been called by now, since
    // it supplies the folder in the path.
    m_settings = std::make_unique<CSettingsStore>(SettingsFilePath(),
                                                  m_recentFiles->Keys() + ProfileKeys());
    m_settings->Read();
    m_recentFiles->ReadList(*m_settings);
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    if (!m_settings)
        return defaultValue;
    bool ok = false;
    // A missing key gives an invalid QVariant, whose toInt sets ok to false, as does text such as
    // "abc"; both yield the default.
    const int value = m_settings->Value(section + '/' + entry).toInt(&ok);
    return ok ? value : defaultValue;
}

void CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    // Only memory changes here; ExitInstance saves it. The key must be listed in ProfileKeys(), or
    // the next run's Read drops it and the file is no longer written.
    if (m_settings)
        m_settings->SetValue(section + '/' + entry, value);
}

QString CWinApp::GetProfileString(const QString& section, const QString& entry,
                                  const QString& defaultValue) const
{
    if (!m_settings)
        return defaultValue;
    const QVariant value = m_settings->Value(section + '/' + entry);
    return value.isValid() ? value.toString() : defaultValue;
}

void CWinApp::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    if (m_settings)
        m_settings->SetValue(section + '/' + entry, value);
}

QString CWinApp::SettingsFilePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           m_strRegistryKey + '/' + m_strAppName + QStringLiteral(".conf");
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    m_docTemplate = std::move(docTemplate);
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::SetProcessArguments(int argc, char* argv[])
{
    g_processArguments.clear();
    for (int i = 0; i < argc; ++i)
        g_processArguments.append(PathFromNative(argv[i]));
}

QStringList CWinApp::CommandLineArguments() const
{
    return g_processArguments.isEmpty() ? QCoreApplication::arguments() : g_processArguments;
}

void CWinApp::DescribeCommandLine(QCommandLineParser& parser)
{
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A file to open as the document."),
                                 QStringLiteral("[file]"));
}

bool CWinApp::AnswerHelpOrVersion(int argc, char* argv[])
{
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // What follows "--" is a file name: "prog -- --help" asks for no help.
        if (argument == "--")
            break;
        asked = asked || argument == "-h" || argument == "--help" || argument == "-?" ||
                argument == "-v" || argument == "--version";
    }
    if (!asked)
        return false;
    // Only the core of Qt, which needs no display: the parser prints and ends the program.
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(core);
    return true;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(CommandLineArguments());
    const QStringList files = parser.positionalArguments();
    // Only the first name is used. Without one, info keeps the command the caller gave it.
    if (!files.isEmpty()) {
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
        info.m_strFileName = files.first();
    }
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    if (!m_docTemplate)
        return false;
    const QString path =
        info.m_nShellCommand == CCommandLineInfo::FileOpen ? info.m_strFileName : QString();
    return m_docTemplate->OpenDocumentFile(path) != nullptr;
}

void CWinApp::OnFileNew()
{
    if (m_docTemplate)
        m_docTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    const QString path = GetOpenFileName(m_pMainWnd, QStringLiteral("Open"),
                                         QStringLiteral("All Files (*)"));
    // A cancelled dialog gives an empty path, which OpenDocumentFile would take as a request for a
    // new document.
    if (!path.isEmpty() && m_docTemplate)
        m_docTemplate->OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    // close() sends a close event that the window may refuse; the program then goes on.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->close();
}
