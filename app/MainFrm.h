// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FrameWnd.h"

class CToolBar;

// The main window: the menu, the dockable toolbar, the simulation view, and a status bar
// that is hidden until the user asks for it (the choice is remembered).
class CMainFrame : public CFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();

    CToolBar* ToolBar() const { return m_wndToolBar; }

protected:
    int OnCreate() override;
    bool PreCreateWindow() override;
    void OnControlBarShown(int id, bool visible) override;

private:
    CToolBar* m_wndToolBar = nullptr;
};
