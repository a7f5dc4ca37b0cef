// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Resources.h"

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// Binds one document class, one frame class and one view class to the frame's resources.
// A single-document application has one of each; they are created on first use and reused
// for every later new or opened document.
class CSingleDocTemplate
{
public:
    CSingleDocTemplate(FrameResources resources, std::function<std::unique_ptr<CDocument>()> newDocument,
                       std::function<std::unique_ptr<CFrameWnd>()> newFrame,
                       std::function<CView*()> newView);
    ~CSingleDocTemplate();

    // A new document for an empty path; otherwise the file at path, whose name then titles
    // the document. Returns nullptr, after a message, when the file cannot be opened; a
    // frame created for it is destroyed again.
    CDocument* OpenDocumentFile(const QString& path);

    CFrameWnd* Frame() const { return m_frame.get(); }
    CDocument* Document() const { return m_document.get(); }

private:
    bool CreateFrame();
    void DestroyFrame();

    FrameResources m_resources;
    std::function<std::unique_ptr<CDocument>()> m_newDocument;
    std::function<std::unique_ptr<CFrameWnd>()> m_newFrame;
    std::function<CView*()> m_newView;
    std::unique_ptr<CFrameWnd> m_frame;  // destroyed before the document its view shows
    std::unique_ptr<CDocument> m_document;
};
