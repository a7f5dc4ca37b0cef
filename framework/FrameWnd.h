// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CmdTarget.h"
#include "Resources.h"

#include <QMainWindow>

#include <map>
#include <utility>
#include <vector>

class CCmdUI;
class CDocument;
class CStatusBar;
class CToolBar;
class CView;
class QMenu;

// The main frame window: menu, accelerators, control bars and the one view. Commands go to
// the view first, then to its document, the frame and the application.
class CFrameWnd : public QMainWindow, public CCmdTarget
{
    Q_OBJECT

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from its resources: menu, accelerators, icon, then OnCreate.
    // False when OnCreate fails.
    bool LoadFrame(const FrameResources& resources);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;

    // Runs the command if its item would be enabled; false when it was not run.
    bool ExecuteCommand(int id);
    bool RouteCommand(int id);
    bool RouteUpdate(CCmdUI& ui);

    // Idle-time update of the toolbar buttons.
    void OnUpdateCmdUI();
    // Caption: the document's title, " - ", then the window title of the resources.
    void OnUpdateFrameTitle();

    const FrameResources& Resources() const { return m_resources; }
    // The menu item that issues id (the first, searching pop-ups in order), or nullptr.
    QAction* FindMenuItem(int id) const;
    CToolBar* FindToolBar(int id) const;
    CStatusBar* StatusBar() const { return m_pStatusBar; }
    // Puts the text in the status bar, if the frame has one.
    // The status bar's text; its last keptFields fields stay when the bar is narrow.
    void SetMessageText(const QString& text, int keptFields = 0);
    bool IsControlBarVisible(int id) const;

protected:
    // Creates the control bars; -1 fails the creation of the frame.
    virtual int OnCreate() { return 0; }
    virtual bool PreCreateWindow() { return true; }

    // Registers a control bar under its id, for the show/hide command of that id.
    void AddControlBar(int id, QWidget* bar);
    // The command with this id shows and hides the control bar of the same id.
    void MapBarCommand(int id);
    // The status bar, registered under ID_VIEW_STATUS_BAR.
    void SetStatusBar(CStatusBar* bar);
    // After the show/hide command of a control bar; for the frame to remember the choice.
    virtual void OnControlBarShown(int /*id*/, bool /*visible*/) {}

private:
    QMenu* BuildMenu(const MenuEntry& popup, QWidget* parent);
    void UpdateMenu(QMenu* menu);
    // The accelerator table by key: each key with its commands, in the table's order.
    std::vector<std::pair<QKeySequence, std::vector<int>>> AcceleratorKeys() const;
    void OnBarCheck(int id);

    FrameResources m_resources;
    CView* m_pActiveView = nullptr;
    std::map<int, QWidget*> m_controlBars;
    CStatusBar* m_pStatusBar = nullptr;
};
