// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameWnd.h"

#include "CmdUI.h"
#include "Document.h"
#include "StatusBar.h"
#include "FrameworkIds.h"
#include "ToolBar.h"
#include "View.h"
#include "WinApp.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

CFrameWnd::CFrameWnd()
{
    for (const int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR})
        MapBarCommand(id);
}

void CFrameWnd::MapBarCommand(int id)
{
    // The show/hide command of a control bar: checked while the bar is shown.
    MapCommand(id, [this, id] { OnBarCheck(id); });
    MapUpdate(id, [this](CCmdUI* ui) {
        const auto bar = m_controlBars.find(ui->GetID());
        if (bar == m_controlBars.end()) {
            ui->Enable(false);
            return;
        }
        ui->Enable(true);
        ui->SetCheck(bar->second->isVisibleTo(this) ? 1 : 0);
    });
}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(const FrameResources& resources)
{
    m_resources = resources;
    if (!PreCreateWindow())
        return false;
    setWindowIcon(resources.icon);
    // The standard size of a new main window: three quarters of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 3 / 4);
    for (const MenuEntry& popup : resources.menu)
        menuBar()->addMenu(BuildMenu(popup, menuBar()));
    for (const auto& [keys, ids] : AcceleratorKeys()) {
        // A key of one command that has a menu item is that item's own: one owner, so that
        // Qt never finds the key ambiguous (an item's shortcut is live wherever the menu bar
        // has the focus). The item also belongs to the window, where the key reaches it.
        QAction* item = ids.size() == 1 ? FindMenuItem(ids.front()) : nullptr;
        auto* action = item != nullptr ? item : new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        if (item != nullptr)
            continue;
        action->setData(ids.front());
        // A key bound to several commands runs the first of them that is enabled.
        connect(action, &QAction::triggered, this, [this, ids = ids] {
            for (const int id : ids) {
                if (ExecuteCommand(id))
                    break;
            }
        });
    }
    if (OnCreate() == -1)
        return false;
    OnUpdateFrameTitle();
    return true;
}

QMenu* CFrameWnd::BuildMenu(const MenuEntry& popup, QWidget* parent)
{
    auto* menu = new QMenu(popup.text, parent);
    for (const MenuEntry& entry : popup.items) {
        if (entry.separator) {
            menu->addSeparator();
        } else if (entry.IsPopup()) {
            menu->addMenu(BuildMenu(entry, menu));
        } else {
            QAction* item = menu->addAction(entry.text);
            item->setData(entry.id);
            const int id = entry.id;
            connect(item, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    // A closed menu's items stay enabled: an item that owns a key is asked by the command's
    // own rules when the key is pressed, not by the state it had when its menu was last open.
    connect(menu, &QMenu::aboutToHide, this, [menu] {
        for (QAction* item : menu->actions())
            item->setEnabled(true);
    });
    return menu;
}

std::vector<std::pair<QKeySequence, std::vector<int>>> CFrameWnd::AcceleratorKeys() const
{
    std::vector<std::pair<QKeySequence, std::vector<int>>> keys;
    for (const Accelerator& accelerator : m_resources.accelerators) {
        const auto bound = std::find_if(keys.begin(), keys.end(), [&](const auto& key) {
            return key.first == accelerator.keys;
        });
        if (bound == keys.end())
            keys.push_back({accelerator.keys, {accelerator.id}});
        else
            bound->second.push_back(accelerator.id);
    }
    return keys;
}

void CFrameWnd::UpdateMenu(QMenu* menu)
{
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item->menu() != nullptr)
            continue;
        CCmdUI ui(item->data().toInt(), item);
        if (!RouteUpdate(ui))
            ui.Enable(false);  // nobody handles the command
    }
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_pActiveView = view;
    setCentralWidget(view);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

bool CFrameWnd::RouteCommand(int id)
{
    CDocument* document = GetActiveDocument();
    CWinApp* app = CWinApp::Current();
    return (m_pActiveView != nullptr && m_pActiveView->OnCommand(id)) ||
           (document != nullptr && document->OnCommand(id)) || OnCommand(id) ||
           (app != nullptr && app->OnCommand(id));
}

bool CFrameWnd::RouteUpdate(CCmdUI& ui)
{
    CDocument* document = GetActiveDocument();
    CWinApp* app = CWinApp::Current();
    return (m_pActiveView != nullptr && m_pActiveView->OnUpdateCommand(ui)) ||
           (document != nullptr && document->OnUpdateCommand(ui)) || OnUpdateCommand(ui) ||
           (app != nullptr && app->OnUpdateCommand(ui));
}

bool CFrameWnd::ExecuteCommand(int id)
{
    CCmdUI state(id);
    if (!RouteUpdate(state) || !state.IsEnabled())
        return false;  // the command has become disabled since its item was drawn
    return RouteCommand(id);
}

void CFrameWnd::OnUpdateCmdUI()
{
    for (const auto& [id, bar] : m_controlBars) {
        if (auto* toolBar = qobject_cast<CToolBar*>(bar))
            toolBar->UpdateButtons([this](CCmdUI& ui) { return RouteUpdate(ui); });
    }
}

void CFrameWnd::OnUpdateFrameTitle()
{
    const CDocument* document = GetActiveDocument();
    const QString windowTitle = m_resources.DocumentField(0);
    setWindowTitle(document != nullptr ? document->GetTitle() + " - " + windowTitle : windowTitle);
}

QAction* CFrameWnd::FindMenuItem(int id) const
{
    const std::function<QAction*(const QList<QAction*>&)> search =
        [&search, id](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (action->menu() != nullptr) {
                if (QAction* found = search(action->menu()->actions()))
                    return found;
            } else if (!action->isSeparator() && action->data().toInt() == id) {
                return action;
            }
        }
        return nullptr;
    };
    return search(menuBar()->actions());
}

CToolBar* CFrameWnd::FindToolBar(int id) const
{
    const auto bar = m_controlBars.find(id);
    return bar == m_controlBars.end() ? nullptr : qobject_cast<CToolBar*>(bar->second);
}

void CFrameWnd::AddControlBar(int id, QWidget* bar)
{
    m_controlBars[id] = bar;
}

void CFrameWnd::SetStatusBar(CStatusBar* bar)
{
    m_pStatusBar = bar;
    setStatusBar(bar);
    AddControlBar(ID_VIEW_STATUS_BAR, bar);
}

void CFrameWnd::SetMessageText(const QString& text, int keptFields)
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetText(text, keptFields);
}

bool CFrameWnd::IsControlBarVisible(int id) const
{
    const auto bar = m_controlBars.find(id);
    return bar != m_controlBars.end() && bar->second->isVisibleTo(this);
}

void CFrameWnd::OnBarCheck(int id)
{
    const auto bar = m_controlBars.find(id);
    if (bar == m_controlBars.end())
        return;
    const bool visible = !bar->second->isVisibleTo(this);
    bar->second->setVisible(visible);
    OnControlBarShown(id, visible);
}
