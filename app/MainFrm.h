#pragma once

#include "framework/FrameWnd.h"

class CToolBar;

// The main window: the menu, the dockable toolbar and the simulation view; no status bar.
class CMainFrame : public CFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();

    CToolBar* ToolBar() const { return m_wndToolBar; }

protected:
    int OnCreate() override;
    bool PreCreateWindow() override;

private:
    CToolBar* m_wndToolBar = nullptr;
};
