// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleDocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "NativePath.h"
#include "View.h"
#include "WinApp.h"

#include <QDir>

// Creates the document, frame and view on the first call to OpenDocumentFile and runs later new
// and open requests through the same objects. CreateFrame calls the three factories and joins
// their results; DestroyFrame undoes that, both after a failed start and in the destructor.
// Whether m_frame is null tells if the set exists, and the application's m_pMainWnd follows it.
CSingleDocTemplate::CSingleDocTemplate(FrameResources resources,
                                       std::function<std::unique_ptr<CDocument>()> newDocument,
                                       std::function<std::unique_ptr<CFrameWnd>()> newFrame,
                                       std::function<CView*()> newView)
    : m_resources(std::move(resources)),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    DestroyFrame();
}

bool CSingleDocTemplate::CreateFrame()
{
    m_document = m_newDocument();
    m_document->SetDefaultTitle(m_resources.DocumentField(1));
    m_frame = m_newFrame();
    CView* view = m_newView();
    view->SetDocument(m_document.get());
    m_frame->SetActiveView(view);
    // Set before LoadFrame; if that fails, DestroyFrame clears the pointer again along with the
    // objects.
    CWinApp::Current()->m_pMainWnd = m_frame.get();
    if (!m_frame->LoadFrame(m_resources)) {
        DestroyFrame();
        return false;
    }
    return true;
}

void CSingleDocTemplate::DestroyFrame()
{
    // The application holds a plain pointer, so it is cleared before the frame is deleted, and
    // only if it still names this frame.
    if (CWinApp* app = CWinApp::Current(); app != nullptr && app->m_pMainWnd == m_frame.get())
        app->m_pMainWnd = nullptr;
    m_frame.reset();
    m_document.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path)
{
    // Taken before CreateFrame sets m_frame: the error path needs to know whether this call made
    // the frame, and only then destroys it.
    const bool created = m_frame == nullptr;
    if (created && !CreateFrame())
        return nullptr;

    if (path.isEmpty()) {
        m_document->OnNewDocument();
    } else if (m_document->OnOpenDocument(path)) {
        m_document->SetPathName(path);
        CWinApp::Current()->AddToRecentFileList(path);
    } else {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
        // replaced by the error text.
        ShowMessageBox(created ? nullptr : m_frame.get(),
                       QStringLiteral("Failed to open document.\n\n%1\n%2")
                           .arg(PathForDisplay(path), m_document->LastError()),
                       AfxGetAppName(), MessageIcon::Exclamation);
        if (created)
            DestroyFrame();
        return nullptr;
    }
    m_frame->OnUpdateFrameTitle();
    if (CView* view = m_frame->GetActiveView())
        view->OnUpdate();
    return m_document.get();
}
