// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrm.h"

#include "resources/MainFrameResources.h"

#include "framework/FrameworkIds.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "view/Tavon_1_1View.h"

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

    auto* statusBar = new CStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusbar"));
    SetStatusBar(statusBar);
    const CWinApp* app = CWinApp::Current();
    statusBar->setVisible(app != nullptr && app->GetProfileInt(kSettingsSection, kStatusBarEntry, 0) != 0);
    return 0;
}

void CMainFrame::OnControlBarShown(int id, bool visible)
{
    CWinApp* app = CWinApp::Current();
    if (id == ID_VIEW_STATUS_BAR && app != nullptr)
        app->WriteProfileInt(kSettingsSection, kStatusBarEntry, visible ? 1 : 0);
    if (id == ID_VIEW_STATUS_BAR && visible) {
        if (auto* view = dynamic_cast<CTavon_1_1View*>(GetActiveView()))
            view->UpdateStatusLine(true);
    }
}
