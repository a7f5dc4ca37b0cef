// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrm.h"

#include "resources/MainFrameResources.h"

#include "framework/FrameworkIds.h"
#include "resources/Resource.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "view/LessonBar.h"
#include "view/LiveControls.h"
#include "view/Tavon_1_1View.h"

#include <QDebug>

CMainFrame::CMainFrame() = default;

bool CMainFrame::PreCreateWindow()
{
    return CFrameWnd::PreCreateWindow();
}

int CMainFrame::OnCreate()
{
    // The base class goes first: the bars below are added to the window it creates, and
    // CreateLessonBars() asks for the active view. A result of -1 reports failure to the caller.
    if (CFrameWnd::OnCreate() == -1)
        return -1;

    m_wndToolBar = new CToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setWindowTitle(QStringLiteral("Toolbar"));
    // Buttons only pass on their id, so a click takes the same ExecuteCommand() route as other
    // commands.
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
    // The default of 0 keeps the bar hidden until a 1 has been stored by OnControlBarShown().
    statusBar->setVisible(app != nullptr && app->GetProfileInt(kSettingsSection, kStatusBarEntry, 0) != 0);
    CreateLessonBars();
    return 0;
}

void CMainFrame::CreateLessonBars()
{
    // With another kind of view no lesson bars are made, and LessonBar() and LiveControls() go on
    // returning null.
    auto* view = dynamic_cast<CTavon_1_1View*>(GetActiveView());
    if (view == nullptr)
        return;
    // The callbacks keep the plain view pointer, so the view must live as long as the bars can
    // call them.
    m_lessonBar = new CLessonBar(
        this, [this] { ExecuteCommand(ID_OPCJE_OD_NOWA); }, [view](double speed) { view->SetSpeed(speed); });
    addToolBar(Qt::TopToolBarArea, m_lessonBar);
    m_liveControls = new CLiveControls(this, [view](const CLiveControls::Change& change) {
        // Slider changes are dropped while the simulation has no grid points, that is, nothing to
        // apply them to.
        if (view->Simulation().Points() > 0)
            view->ApplyLiveChange(change);
    });
    m_liveControls->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_liveControls);
    const CWinApp* app = CWinApp::Current();
    // Pairs each command id with its bar and settings entry. OnControlBarShown() writes under the
    // same entries, so a new bar needs a line in both places.
    const std::pair<int, std::pair<QWidget*, QString>> bars[] = {
        {ID_WIDOK_PASEK_LEKCJI, {m_lessonBar, kLessonBarEntry}},
        {ID_WIDOK_SUWAKI, {m_liveControls, kLiveControlsEntry}}};
    for (const auto& [id, bar] : bars) {
        AddControlBar(id, bar.first);
        MapBarCommand(id);
        bar.first->setVisible(app != nullptr && app->GetProfileInt(kSettingsSection, bar.second, 0) != 0);
    }
    // The other half of the speed link: the bar sets the view's speed through its callback, and
    // this shows speeds that the view reports.
    connect(view, &CTavon_1_1View::SpeedChanged, m_lessonBar, &CLessonBar::ShowSpeed);
    connect(view, &CTavon_1_1View::ExperimentSetUp, m_liveControls,
            [this, view] { m_liveControls->ShowExperiment(view->Session().Experiment(), view->OpenLesson()); });
    connect(view, &CTavon_1_1View::LessonStarted, this, [this](bool liveControls) {
        // What a lesson runs with is shown: the status line names the settings in force.
        statusBar()->show();
        m_lessonBar->show();
        // A lesson without live controls leaves the panel as it was; it does not hide it.
        if (liveControls)
            m_liveControls->show();
    });
}

void CMainFrame::OnControlBarShown(int id, bool visible)
{
    // Without an application object there is nowhere to store the choice, so it is skipped.
    CWinApp* app = CWinApp::Current();
    if (id == ID_VIEW_STATUS_BAR && app != nullptr)
        app->WriteProfileInt(kSettingsSection, kStatusBarEntry, visible ? 1 : 0);
    if (id == ID_WIDOK_PASEK_LEKCJI && app != nullptr)
        app->WriteProfileInt(kSettingsSection, kLessonBarEntry, visible ? 1 : 0);
    if (id == ID_WIDOK_SUWAKI && app != nullptr)
        app->WriteProfileInt(kSettingsSection, kLiveControlsEntry, visible ? 1 : 0);
    if (id == ID_VIEW_STATUS_BAR && visible) {
        // Brings the text up to date at the moment the bar appears.
        if (auto* view = dynamic_cast<CTavon_1_1View*>(GetActiveView()))
            view->UpdateStatusLine(true);
    }
}
