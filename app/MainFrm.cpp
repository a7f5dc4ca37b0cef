#include "MainFrm.h"

#include "framework/FrameworkIds.h"
#include "framework/ToolBar.h"

#include <QDebug>

CMainFrame::CMainFrame() = default;

bool CMainFrame::PreCreateWindow()
{
    return CFrameWnd::PreCreateWindow();
}

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;

    m_wndToolBar = new CToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setWindowTitle(QStringLiteral("Toolbar"));
    if (!m_wndToolBar->LoadToolBar(Resources(), [this](int id) { ExecuteCommand(id); })) {
        qDebug("Failed to create toolbar");
        return -1;
    }
    // Docks on any side, floats, and starts along the top edge.
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    AddControlBar(ID_VIEW_TOOLBAR, m_wndToolBar);
    return 0;
}
