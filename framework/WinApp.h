// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CmdTarget.h"
#include "CommandLineInfo.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCommandLineParser;
class CFrameWnd;
class CIdleLoop;
class CRecentFileList;
class CSettingsStore;
class CSingleDocTemplate;

// The application's name: the caption of the framework's own message boxes.
QString AfxGetAppName();

// The application: start-up, the event loop with idle processing, the application-wide
// commands (new, open, exit) and the settings kept between runs. One instance exists; the
// event loop needs a QApplication constructed before Run.
class CWinApp : public CCmdTarget
{
public:
    // The program's command line: its help and version options and the file to open.
    static void DescribeCommandLine(QCommandLineParser& parser);
    // With --help or --version among the arguments, prints the answer without the window's
    // platform (no display needed) and ends the program; false otherwise. Call it before the
    // application object exists, after the application's name and version are set.
    static bool AnswerHelpOrVersion(int argc, char* argv[]);
    explicit CWinApp(QString appName);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    static CWinApp* Current();

    virtual bool InitInstance() = 0;
    // Idle processing: at count 0 the toolbar buttons are brought up to date and the answer
    // is true (call again), from count 1 on it is false.
    virtual bool OnIdle(long lCount);
    virtual int ExitInstance();

    // InitInstance, then the event loop until the main window closes, then ExitInstance.
    // Returns the exit status: non-zero when start-up failed.
    int Run();
    // Starts calling OnIdle from the event loop (Run does); for tests that run the loop.
    void StartIdleLoop();

    // The process's command line; the first argument names the program. File names keep
    // bytes that are not UTF-8 (see NativePath.h).
    virtual QStringList CommandLineArguments() const;
    // main() hands over its arguments after QApplication has taken its own from them.
    static void SetProcessArguments(int argc, char* argv[]);

    const QString& AppName() const { return m_strAppName; }
    CRecentFileList* RecentFileList() const { return m_recentFiles.get(); }
    CSettingsStore* Settings() const { return m_settings.get(); }
    // Where the settings are kept: the user's configuration folder, then the registry key
    // and the application's name ("~/.config/KEY/NAME.conf").
    QString SettingsFilePath() const;
    CIdleLoop* IdleLoop() const { return m_idleLoop.get(); }
    void AddToRecentFileList(const QString& path);

    // The program's own settings, kept with the recent-file list ("Section/Entry" keys).
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& entry, int value);
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = {}) const;
    void WriteProfileString(const QString& section, const QString& entry, const QString& value);
    // The keys the program writes besides the recent-file list; a settings file that holds
    // any other key is left alone.
    virtual QStringList ProfileKeys() const { return {}; }

    CFrameWnd* m_pMainWnd = nullptr;

protected:
    void SetRegistryKey(const QString& organisation) { m_strRegistryKey = organisation; }
    void LoadStdProfileSettings(int maxRecentFiles);
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    // Reads the command line of the process: an optional file name.
    void ParseCommandLine(CCommandLineInfo& info);
    bool ProcessShellCommand(const CCommandLineInfo& info);

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();

private:
    QString m_strAppName;
    QString m_strRegistryKey;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CSettingsStore> m_settings;
    std::unique_ptr<CIdleLoop> m_idleLoop;
};
