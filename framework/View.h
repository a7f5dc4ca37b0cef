// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CmdTarget.h"

#include <QWidget>

class CDocument;
class QPainter;

// The view: a child window of the frame that shows the document and receives commands
// before the document, the frame and the application do.
class CView : public QWidget, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CView(QWidget* parent = nullptr);

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }

    // Called by the frame after a document was created or opened: repaint.
    virtual void OnUpdate() { update(); }

protected:
    virtual void OnDraw(QPainter& painter) = 0;
    // Size notification, in pixels of the client area.
    virtual void OnSize(int type, int cx, int cy);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CDocument* m_pDocument = nullptr;
};
