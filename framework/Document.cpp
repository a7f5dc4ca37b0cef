// SPDX-License-Identifier: GPL-3.0-or-later
#include "Document.h"

#include "Archive.h"
#include "FileDialogs.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "MessageBox.h"
#include "WinApp.h"

#include "NativePath.h"
#include "WholeFile.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

// Keeps a document's path and title in step with opening and saving, and decides when a save has
// to ask for a file. DoFileSave writes straight to the path only if m_bPathChosenForSaving is set;
// otherwise DoSave proposes a name, writes, and only then adopts the new path. Opening and saving
// leave the reason for a failure in m_strLastError, which SaveTo shows to the user.
CDocument::CDocument()
{
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave(); });
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_bPathChosenForSaving = false;
    m_strTitle = m_strDefaultTitle;
    return true;
}

void CDocument::SetPathName(const QString& path)
{
    // A path set from outside counts as merely opened. DoSave therefore sets the flag after
    // calling this, not before.
    m_bPathChosenForSaving = false;
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_strTitle = PathForDisplay(QFileInfo(path).fileName());
}

bool CDocument::OnOpenDocument(const QString& path)
{
    // Opened by its bytes, so that a name that is not UTF-8 still names its file.
    const std::string native = NativeFromPath(path);
    std::error_code ignored;
    // Tested first because opening a directory read-only succeeds on POSIX systems. A missing path
    // is no directory and gets its error from open.
    if (std::filesystem::is_directory(native, ignored)) {
        m_strLastError = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    QFile file;
    // Once this succeeds, the QFile owns the descriptor and closes it on return; if it fails, the
    // descriptor is closed by hand below.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        m_strLastError = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EBADF));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // Reached only with the file open, so a failed open leaves the document's contents alone.
    DeleteContents();
    CArchive archive(CArchive::load);
    Serialize(archive);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    // The document holds nothing: what it stores is an empty file.
    CArchive archive(CArchive::store);
    Serialize(archive);
    return WriteWholeFile(path, QByteArray(), &m_strLastError);
}

bool CDocument::DoFileSave()
{
    if (m_strPathName.isEmpty() || !m_bPathChosenForSaving)
        return DoSave();
    return SaveTo(m_strPathName);
}

bool CDocument::DoSave()
{
    CWinApp* app = CWinApp::Current();
    const QString path = GetSaveFileName(app->m_pMainWnd, QStringLiteral("Save As"),
                                         QStringLiteral("All Files (*)"), ProposedSaveName());
    // An empty path means no file was chosen, and nothing has changed yet.
    if (path.isEmpty())
        return false;
    if (!SaveTo(path))
        return false;
    // The path is adopted only after a successful write; a failed one keeps the old path and
    // title.
    SetPathName(path);
    m_bPathChosenForSaving = true;
    app->AddToRecentFileList(m_strPathName);
    if (app->m_pMainWnd != nullptr)
        app->m_pMainWnd->OnUpdateFrameTitle();
    return true;
}

// After opening /data/a.txt, the proposal is /data/Untitled with the default title.
QString CDocument::ProposedSaveName() const
{
    if (m_strPathName.isEmpty())
        return m_strTitle;
    if (m_bPathChosenForSaving)
        return m_strPathName;
    // A file that was only opened is not offered: saving writes an empty file, and a user
    // who confirms the proposal has no reason to expect the file's content gone.
    return QFileInfo(m_strPathName).dir().filePath(m_strDefaultTitle);
}

bool CDocument::SaveTo(const QString& path)
{
    if (OnSaveDocument(path))
        return true;
    CWinApp* app = CWinApp::Current();
    ShowMessageBox(app->m_pMainWnd,
                   QStringLiteral("Failed to save document.\n\n%1\n%2")
                       .arg(PathForDisplay(path), m_strLastError),
                   AfxGetAppName(), MessageIcon::Exclamation);
    return false;
}
