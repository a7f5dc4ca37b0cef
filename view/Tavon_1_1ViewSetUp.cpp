// SPDX-License-Identifier: GPL-3.0-or-later
// The view's set-ups: on the window's thread or, for a large grid's states, beside it; the
// levels found beside the run; the experiment remembered for the next set-up; the start from
// the chosen stationary states.
#include "Tavon_1_1View.h"

#include "framework/IdleLoop.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "plot/TeachingLevels.h"
#include "schemes/ProgramSchemes.h"
#include "sim/StepThreads.h"
#include "spectrum/BoundStates.h"
#include "spectrum/StationaryStart.h"

#include <QPainter>

#include <algorithm>
#include <new>
#include <stdexcept>

bool CTavon_1_1View::RunSetUp(const std::function<void()>& setUp)
{
    m_run.m_bRunning = 0;
    try {
        setUp();
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessageBox(this, QStringLiteral("Out of memory."), AfxGetAppName(),
                       MessageIcon::Exclamation);
        return false;
    }
}

bool CTavon_1_1View::SetUp(const SetUpRequest& request)
{
    m_lesson.reset();  // a set-up from "Plik" ends a lesson
    if (!SetUpExperiment(ExperimentWithOptions(request)))
        return false;
    Remember(request);
    return true;
}

bool CTavon_1_1View::SetUpExperiment(const Experiment& experiment)
{
    m_levelsJob.Cancel();  // of the set-up on screen
    // A packet with the Euler step sets up in a few milliseconds on any grid; states and the
    // exact first step take a large grid half a second and more.
    const bool heavy =
        !experiment.initial.IsPacket() || experiment.physics.firstStep == FirstStep::Exact;
    if (heavy && experiment.points >= kBackgroundFrom)
        return SetUpInBackground(experiment);
    m_setUpJob.Cancel();
    UpdateBusyNote();
    if (!RunSetUp([&] { m_session.SetUp(experiment); }) ||
        !RunSetUp([&] { StartFromRememberedState(); }))
        return false;
    FinishSetUp();
    return true;
}

bool CTavon_1_1View::SetUpInBackground(const Experiment& experiment)
{
    m_run.m_bRunning = 0;
    const int threads = CStepThreads::Processors();
    m_setUpJob.Start<PreparedSetUp>(
        [experiment, threads] {
            PreparedSetUp prepared;
            try {
                prepared.session.SetThreads(threads, ThreadUse::Fastest);
                prepared.session.SetUp(experiment);
                prepared.note = StartFromInitialState(prepared.session);
            } catch (const std::bad_alloc&) {
                prepared.outOfMemory = true;
            }
            return prepared;
        },
        [this](PreparedSetUp prepared) { TakeSetUp(std::move(prepared)); });
    UpdateBusyNote();
    return true;
}

void CTavon_1_1View::TakeSetUp(PreparedSetUp prepared)
{
    UpdateBusyNote();
    if (prepared.outOfMemory) {
        m_sim.Clear();
        update();
        ShowMessageBox(this, QStringLiteral("Out of memory."), AfxGetAppName(),
                       MessageIcon::Exclamation);
        return;
    }
    m_session = std::move(prepared.session);
    if (prepared.note)
        ShowMessageBox(this, prepared.note->text, AfxGetAppName(), prepared.note->icon);
    FinishSetUp();
    WakeTheIdleLoop();  // a result that arrives is no activity of the user's
}

void CTavon_1_1View::WakeTheIdleLoop()
{
    if (CWinApp* app = CWinApp::Current(); app != nullptr && app->IdleLoop() != nullptr)
        app->IdleLoop()->WakeAfter(std::chrono::microseconds(0));
}

void CTavon_1_1View::FinishSetUp()
{
    // What the status line compares with and warns of, fixed for the set-up.
    m_dStartTotal = ComputeObservables(m_sim).total;
    m_warnings.unstable = m_session.Warnings().unstable;
    m_warnings.kdx = m_session.Warnings().kdx;
    m_warnings.stepPhase = m_session.Warnings().stepPhase;
    m_warnings.inLayers = ShareInAbsorbingLayers(m_sim);
    m_warnings.layerReflection = m_session.Warnings().layerReflection;
    m_teaching.Reset();
    m_teaching.SetLevelShares(LevelShares(m_session.Experiment().initial));
    m_run.SetEnd(EndOf(m_session.Experiment()), m_sim.StepCount());
    m_run.m_bRunning = 1;
    RenderFrame();
    UpdateStatusLine(true);
    emit ExperimentSetUp();
}

void CTavon_1_1View::FindLevelsInBackground()
{
    m_teaching.ExpectLevels();
    // The levels belong to the grid and its potential alone: a set-up of the packet will do.
    Experiment grid = m_session.Experiment();
    grid.initial = InitialState{};
    grid.physics.firstStep = FirstStep::Euler;
    const double meanEnergy = ComputeObservables(m_sim).energy;
    m_levelsJob.Start<std::vector<LevelMark>>(
        [grid, meanEnergy] {
            try {
                CSession session;
                session.SetUp(grid);
                return FindTeachingLevels(session.Simulation(), meanEnergy);
            } catch (const std::exception&) {
                return std::vector<LevelMark>{};  // none drawn, as for a potential without them
            }
        },
        [this](std::vector<LevelMark> levels) {
            m_teaching.SetLevels(std::move(levels));
            UpdateBusyNote();
            if (m_run.m_bRunning == 0 && m_sim.Points() > 0)
                RenderFrame();
            WakeTheIdleLoop();
        });
    UpdateBusyNote();
}

void CTavon_1_1View::UpdateBusyNote()
{
    QString note;
    if (m_setUpJob.Pending())
        note = tr("Obliczanie…");
    else if (m_levelsJob.Pending())
        note = tr("Obliczanie poziomów…");
    if (note != m_busyNote) {
        m_busyNote = note;
        update();
    }
}

void CTavon_1_1View::DrawBusyNote(QPainter& painter) const
{
    if (m_busyNote.isEmpty())
        return;
    // A label in the middle, over the picture and not part of it: not in a saved picture or a
    // recording.
    QFont font = painter.font();
    font.setPixelSize(std::max(12, height() / 30));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int margin = metrics.height() / 2;
    QRect box = metrics.boundingRect(m_busyNote).adjusted(-margin, -margin / 2, margin, margin / 2);
    box.moveCenter(rect().center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(150, 150, 150));
    painter.setBrush(QColor(248, 248, 248, 235));
    painter.drawRoundedRect(box, margin / 2.0, margin / 2.0);
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(box, Qt::AlignCenter, m_busyNote);
}

Experiment CTavon_1_1View::ExperimentWithOptions(const SetUpRequest& request) const
{
    Experiment experiment = Experiment::FromRequest(request);
    experiment.physics = CurrentPhysics();
    if (PresetFor(request.preset).takesStart)
        experiment.physics.start = request.physics.start;
    experiment.initial = m_remembered.m_initial;
    experiment.scheme = m_remembered.m_scheme;
    return experiment;
}

void CTavon_1_1View::Remember(const SetUpRequest& request)
{
    const Preset& preset = PresetFor(request.preset);
    PresetValues& values = m_remembered.For(request.preset);
    values.boundary = request.boundary;
    if (preset.takesGrid)
        values.points = request.points;
    if (preset.strength)
        values.strength = request.strength;
    if (preset.takesTimeStep)
        values.timeStep = request.timeStep;
    if (preset.takesStart)
        values.start = request.physics.start.value_or(preset.defaults.start);
}

PhysicsOptions CTavon_1_1View::CurrentPhysics() const
{
    PhysicsOptions options;
    options.energy = m_remembered.m_dPacketEnergy;
    // The width the dialog shows for the original packet stands for the original packet.
    if (std::fabs(m_remembered.m_dPacketWidth - kOriginalPacketWidth) > 1e-15)
        options.width = m_remembered.m_dPacketWidth;
    options.direction = m_remembered.m_nPacketDirection;
    options.absorbingWidth = m_bAbsorbingEdges != 0 ? kAbsorbingEdgeWidth : 0.0;
    options.firstStep = m_bExactFirstStep ? FirstStep::Exact : FirstStep::Euler;
    return options;
}

// After the set-up: the chosen stationary state or superposition instead of the packet. A
// state the grid does not have leaves the packet, and says so. True when the states start.
bool CTavon_1_1View::StartFromRememberedState()
{
    const std::optional<StartNote> note = StartFromInitialState(m_session);
    if (note)
        ShowMessageBox(this, note->text, AfxGetAppName(), note->icon);
    return m_session.StartedFromStates();
}

std::optional<CTavon_1_1View::StartNote> CTavon_1_1View::StartFromInitialState(CSession& session)
{
    const InitialState& initial = session.Experiment().initial;
    if (initial.IsPacket())
        return std::nullopt;
    // A count of states beyond what the grid has or what is computed: the packet starts.
    const auto packetInstead = [&session](const QString& text, int most) {
        session.KeepThePacket();
        return StartNote{text.arg(most).arg(most - 1), MessageIcon::Information};
    };
    using Shortage = CSession::LevelShortage;
    if (const auto shortage = session.ShortageOfLevels(initial.LevelsNeeded(), true))
        return packetInstead(shortage->kind == Shortage::Kind::BeyondTheGrid
                                 ? tr("Ta siatka ma tylko %1 stanów (n od 0 do %2): zamiast "
                                      "stanu zaczyna paczka falowa.")
                                 : tr("Na tej siatce liczy sie najwyzej %1 stanów (n od 0 do "
                                      "%2), bo kazdy nastepny kosztuje coraz wiecej: zamiast "
                                      "stanu zaczyna paczka falowa."),
                             shortage->most);
    try {
        session.StartFromLevels(0, true);
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        session.KeepThePacket();
        return StartNote{QString::fromStdString(error.what()), MessageIcon::Exclamation};
    }
}
