#include "WinApp.h"

#include "FileDialogs.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "IdleLoop.h"
#include "RecentFileList.h"
#include "SingleDocTemplate.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

CWinApp* g_currentApp = nullptr;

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
    m_idleLoop.reset();
    m_docTemplate.reset();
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
    if (m_recentFiles)
        m_recentFiles->WriteList();
    m_docTemplate.reset();
    return 0;
}

int CWinApp::Run()
{
    m_idleLoop = std::make_unique<CIdleLoop>([this](long count) { return OnIdle(count); });
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    const int status = QApplication::exec();
    const int exitStatus = ExitInstance();
    return status != 0 ? status : exitStatus;
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
    m_recentFiles = std::make_unique<CRecentFileList>(m_strRegistryKey, m_strAppName,
                                                      QStringLiteral("Recent File List"),
                                                      maxRecentFiles);
    m_recentFiles->ReadList();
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

QStringList CWinApp::CommandLineArguments() const
{
    return QCoreApplication::arguments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A file to open as the document."),
                                 QStringLiteral("[file]"));
    parser.process(CommandLineArguments());
    const QStringList files = parser.positionalArguments();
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
    if (!path.isEmpty() && m_docTemplate)
        m_docTemplate->OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->close();
}
