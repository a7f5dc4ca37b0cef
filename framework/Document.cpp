#include "Document.h"

#include "Archive.h"
#include "FileDialogs.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "MessageBox.h"
#include "WinApp.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    m_bPathChosenForSaving = false;
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_strTitle = QFileInfo(path).fileName();
}

bool CDocument::OnOpenDocument(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        m_strLastError = QStringLiteral("Is a directory");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strLastError = file.errorString();
        return false;
    }
    DeleteContents();
    CArchive archive(file, CArchive::load);
    Serialize(archive);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_strLastError = file.errorString();
        return false;
    }
    CArchive archive(file, CArchive::store);
    Serialize(archive);
    if (!file.commit()) {
        m_strLastError = file.errorString();
        return false;
    }
    return true;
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
    const QString initial = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
    const QString path = GetSaveFileName(app->m_pMainWnd, QStringLiteral("Save As"),
                                         QStringLiteral("All Files (*)"), initial);
    if (path.isEmpty())
        return false;
    if (!SaveTo(path))
        return false;
    SetPathName(path);
    m_bPathChosenForSaving = true;
    app->AddToRecentFileList(m_strPathName);
    if (app->m_pMainWnd != nullptr)
        app->m_pMainWnd->OnUpdateFrameTitle();
    return true;
}

bool CDocument::SaveTo(const QString& path)
{
    if (OnSaveDocument(path))
        return true;
    CWinApp* app = CWinApp::Current();
    ShowMessageBox(app->m_pMainWnd,
                   QStringLiteral("Failed to save document.\n\n%1\n%2")
                       .arg(QDir::toNativeSeparators(path), m_strLastError),
                   AfxGetAppName(), MessageIcon::Exclamation);
    return false;
}
