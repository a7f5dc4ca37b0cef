// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FrameWnd.h"

class CLessonBar;
class CLiveControls;
class CToolBar;

// The main window: the menu, the dockable toolbar, the simulation view, and a status bar
// that is hidden until the user asks for it (the choice is remembered); for lessons a bar
// with "Od nowa" and the speed, and a panel of sliders beside the picture.
class CMainFrame : public CFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();

    CToolBar* ToolBar() const { return m_wndToolBar; }
    CLessonBar* LessonBar() const { return m_lessonBar; }
    CLiveControls* LiveControls() const { return m_liveControls; }

protected:
    int OnCreate() override;
    bool PreCreateWindow() override;
    void OnControlBarShown(int id, bool visible) override;

private:
    // The lesson bar and the lesson panel, hidden until asked for or a lesson starts.
    void CreateLessonBars();

    CToolBar* m_wndToolBar = nullptr;
    CLessonBar* m_lessonBar = nullptr;
    CLiveControls* m_liveControls = nullptr;
};
