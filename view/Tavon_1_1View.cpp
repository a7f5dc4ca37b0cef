// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tavon_1_1View.h"

#include "plot/FramePicture.h"
#include "plot/TeachingLevels.h"
#include "resources/MainFrameResources.h"
#include "resources/PresetCommands.h"
#include "resources/TeachingPartCommands.h"
#include "resources/Resource.h"
#include "dialogs/Dialoddowpot.h"
#include "dialogs/DialogPar.h"
#include "dialogs/PresetDialog.h"
#include "dialogs/UnitsHint.h"
#include "framework/CmdUI.h"
#include "framework/FileDialogs.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/IdleLoop.h"
#include "framework/MessageBox.h"
#include "framework/NativePath.h"
#include "framework/StatusBar.h"
#include "framework/WholeFile.h"
#include "framework/WinApp.h"
#include "io/NumberGrammar.h"
#include "io/PotentialFileLoad.h"
#include "schemes/ProgramSchemes.h"
#include "sim/HalfBoxReport.h"
#include "sim/Observables.h"
#include "sim/Preset.h"
#include "sim/SetUpWarnings.h"
#include "sim/StepLoop.h"
#include "sim/StepThreads.h"
#include "SettingsInForce.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// The units kept in the settings; a box's length that is no number in range stays 1 nm.
UnitScale RememberedUnits(const CWinApp& app)
{
    // Starts from the defaults and replaces only what the settings hold in a usable form, the
    // system and the box's length separately.
    UnitScale units;
    if (app.GetProfileInt(kSettingsSection, kUnitsEntry, 0) == 1)
        units.system = UnitSystem::Physical;
    const std::string text = app.GetProfileString(kSettingsSection, kBoxLengthEntry).toStdString();
    // The numeral has to fill the whole entry: "5e-9" is read, "5e-9 m" is not. An empty or
    // out-of-range entry leaves the default length.
    const ScannedNumeral length = ScanNumeral(text);
    if (length.status == NumeralStatus::Read && length.length == text.size() &&
        kBoxLengthLimits.Contains(length.value))
        units.boxLength = length.value;
    return units;
}

}  // namespace

CTavon_1_1View::CTavon_1_1View()
{
    // Large grids share their steps among the processors, with the same bits as one.
    m_session.SetThreads(CStepThreads::Processors(), ThreadUse::Fastest);
    const CWinApp* app = CWinApp::Current();
    if (app != nullptr) {
        m_bTeachingView = app->GetProfileInt(kSettingsSection, kTeachingViewEntry, 0) != 0;
        const int method = app->GetProfileInt(kSettingsSection, kMethodEntry, 0);
        if (const Scheme* scheme = SchemeOfSettingsNumber(method, ProgramSchemes()))
            m_remembered.m_scheme = std::string(scheme->name);
        m_units = RememberedUnits(*app);
        m_teaching.SetUnits(m_units);
    }
    // The parts of the teaching view that "Widok" switches on and off, each remembered.
    for (const TeachingPartCommand& part : TeachingPartCommands()) {
        if (app != nullptr)
            m_teaching.Show(part.part,
                            app->GetProfileInt(kSettingsSection, part.settingsKey, 0) != 0);
        MapCommand(part.command, [this, part] { OnWidokTeachingPart(part); });
        MapUpdate(part.command,
                  [this, kind = part.part](CCmdUI* ui) { OnUpdateWidokTeachingPart(kind, ui); });
    }
    m_recordingEnd.setSingleShot(true);
    connect(&m_recordingEnd, &QTimer::timeout, this, [this] { FinishRecording(); });
    m_statusCatchUp.setSingleShot(true);
    connect(&m_statusCatchUp, &QTimer::timeout, this, [this] { UpdateStatusLine(true); });
    for (const PresetCommand& preset : PresetCommands())
        MapCommand(preset.command, [this, kind = preset.kind] { OnPlikPreset(kind); });
    MapCommand(ID_WIDOK_ODSWIEZANIE, [this] { OnWidokOdswiezanie(); });
    MapCommand(ID_WIDOK_JEDNOSTKI, [this] { OnWidokJednostki(); });
    MapCommand(ID_PLIK_OTWORZ, [this] { OnPlikOtworz(); });
    MapCommand(ID_PLIK_DOWOLNY, [this] { OnPlikDowolny(); });
    MapCommand(ID_OPCJE_LICZ, [this] { OnOpcjeLicz(); });
    MapCommand(ID_OPCJE_ZATRZYMAJ, [this] { OnOpcjeZatrzymaj(); });
    MapUpdate(ID_OPCJE_LICZ, [this](CCmdUI* ui) { OnUpdateOpcjeLicz(ui); });
    MapUpdate(ID_OPCJE_ZATRZYMAJ, [this](CCmdUI* ui) { OnUpdateOpcjeZatrzymaj(ui); });
    MapCommand(ID_OPCJE_WYNIK, [this] { OnOpcjeWynik(); });
    MapUpdate(ID_OPCJE_WYNIK, [this](CCmdUI* ui) { OnUpdateOpcjeWynik(ui); });
    MapCommand(ID_OPCJE_KROK, [this] { OnOpcjeKrok(); });
    MapUpdate(ID_OPCJE_KROK, [this](CCmdUI* ui) { OnUpdateOpcjeKrok(ui); });
    MapCommand(ID_OPCJE_TEMPO, [this] { OnOpcjeTempo(); });
    MapCommand(ID_OPCJE_PACZKA, [this] { OnOpcjePaczka(); });
    MapCommand(ID_OPCJE_STAN, [this] { OnOpcjeStan(); });
    MapCommand(ID_OPCJE_METODA, [this] { OnOpcjeMetoda(); });
    MapCommand(ID_OPCJE_POCHLANIANIE, [this] { OnOpcjePochlanianie(); });
    MapCommand(ID_OPCJE_PIERWSZY_KROK, [this] { m_bExactFirstStep = !m_bExactFirstStep; });
    MapCommand(ID_WIDOK_LEKCYJNY, [this] { OnWidokLekcyjny(); });
    MapUpdate(ID_WIDOK_LEKCYJNY, [this](CCmdUI* ui) { OnUpdateWidokLekcyjny(ui); });
    MapUpdate(ID_OPCJE_POCHLANIANIE, [this](CCmdUI* ui) { OnUpdateOpcjePochlanianie(ui); });
    MapUpdate(ID_OPCJE_PIERWSZY_KROK, [this](CCmdUI* ui) {
        ui->Enable(true);
        ui->SetCheck(m_bExactFirstStep ? 1 : 0);
    });
    MapCommand(ID_PLIK_ZAPISZ_OBRAZ, [this] { OnPlikZapiszObraz(); });
    MapUpdate(ID_PLIK_ZAPISZ_OBRAZ, [this](CCmdUI* ui) { OnUpdatePlikZapiszObraz(ui); });
    MapLessonCommands();
    MapMeasurementCommands();
    MapRecordingCommands();
}

CTavon_1_1View::~CTavon_1_1View()
{
    // A recording going on when the window closes is kept, as far as it went.
    QString reason;
    m_recording.Finish(reason);
}

int CTavon_1_1View::IdleTick()
{
    const int running = m_run.IdleTick(m_sim, [this] { RenderFrame(); });
    // A lesson's recording ends with the lesson: its last picture held a moment, then written.
    if (m_run.EndReached() && m_recording.Active() && !m_recordingEnd.isActive())
        m_recordingEnd.start(CVideoRecording::kEndHeldMilliseconds);
    return running;
}

void CTavon_1_1View::OnSize(int type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (cy <= 0)
        return;  // minimised: keep the last size and back buffer
    m_geometry = PlotGeometry::ForClientSize(cx, cy);
    // Beyond the cap the buffer keeps its top-left part: drawing stays bounded in time and
    // memory, and the pixels that are drawn are those of the whole client area.
    m_bmpBack =
        QImage(std::min(cx, kMaxPictureSide), std::min(cy, kMaxPictureSide), QImage::Format_RGB32);
    m_bFullRedraw = true;
}

// The null pointer asks DrawFrame and EncodeFrame for the picture without the teaching parts;
// m_teaching keeps its state while it is switched off.
CTeachingPicture* CTavon_1_1View::Teaching()
{
    return m_bTeachingView ? &m_teaching : nullptr;
}

void CTavon_1_1View::DrawIntoBackBuffer()
{
    // On a large grid the levels would keep this picture waiting: they come later.
    if (m_bTeachingView && m_teaching.NeedsLevels() && m_sim.Points() >= kBackgroundFrom)
        FindLevelsInBackground();
    if (!m_bmpBack.isNull())  // null for a width of 0
        DrawFrame(m_bmpBack, m_geometry, m_sim, Teaching());
    m_bFullRedraw = false;
}

void CTavon_1_1View::RenderFrame()
{
    DrawIntoBackBuffer();
    m_recording.Show(m_bmpBack);
    // Paints now; the paint copies the back buffer, and only its area changed. The status line
    // refreshes about ten times a second while the run goes, and with the last frame of a run
    // that has stopped (its end, Stop, a step): it then shows the state the caption shows.
    repaint(m_bmpBack.rect());
    UpdateStatusLine(m_run.m_bRunning == 0);
}

void CTavon_1_1View::DrawScene(QPainter& target)
{
    DrawIntoBackBuffer();
    target.drawImage(0, 0, m_bmpBack);
}

void CTavon_1_1View::OnDraw(QPainter& painter)
{
    if (m_sim.Points() > 0) {
        if (m_bFullRedraw)
            DrawScene(painter);
        else
            painter.drawImage(0, 0, m_bmpBack);
    }
    DrawBusyNote(painter);
}

void CTavon_1_1View::OnOpcjeLicz()
{
    // A lesson at its end stays there: "Od nowa" shows it again.
    if (m_sim.Points() > 0 && !SettingUp() && !m_run.EndReached())
        m_run.m_bRunning = 1;
}

void CTavon_1_1View::OnOpcjeZatrzymaj()
{
    m_run.m_bRunning = 0;
    FinishRecording();
    UpdateStatusLine(true);  // the state where it stopped
}

void CTavon_1_1View::OnOpcjeWynik()
{
    if (m_sim.Points() <= 1)
        return;
    UpdateStatusLine(true);  // the line and the report describe the same state
    const HalfBoxSums sums = ComputeHalfBoxSums(m_sim.Points(), m_sim.Psi());
    ShowMessageBox(this, QString::fromStdString(FormatHalfBoxReport(sums.first, sums.second)),
                   tr("Wynik"), MessageIcon::None, MessageLines::AsWritten);
}

void CTavon_1_1View::OnUpdateOpcjeLicz(CCmdUI* ui)
{
    ui->Enable(!(m_sim.Points() < 1 || m_run.m_bRunning == 1 || SettingUp() || m_run.EndReached()));
}

void CTavon_1_1View::OnUpdateOpcjeZatrzymaj(CCmdUI* ui)
{
    ui->Enable(!(m_sim.Points() < 1 || m_run.m_bRunning == 0));
}

void CTavon_1_1View::OnUpdateOpcjeWynik(CCmdUI* ui)
{
    ui->Enable(m_sim.Points() >= 1);
}

void CTavon_1_1View::UpdateStatusLine(bool now)
{
    auto* frame = qobject_cast<CFrameWnd*>(window());
    if (frame == nullptr || !frame->IsControlBarVisible(ID_VIEW_STATUS_BAR) || m_sim.Points() <= 0)
        return;
    constexpr qint64 kInterval = 100;  // milliseconds: about ten times a second
    if (!now && m_statusClock.isValid() && m_statusClock.elapsed() < kInterval) {
        // A frame drawn too soon after the last refresh: should the run pause now (a dialog,
        // a stop), the line is brought to the state on screen when the interval is over.
        if (!m_statusCatchUp.isActive())
            m_statusCatchUp.start(static_cast<int>(kInterval - m_statusClock.elapsed()));
        return;
    }
    m_statusCatchUp.stop();
    m_statusClock.start();
    const Observables observables = ComputeObservables(m_sim);
    m_warnings.diverged = !std::isfinite(observables.total);
    // A lesson's line names everything in force beyond a plain run; any other run's, as it
    // always has, only a scheme other than the leapfrog.
    const QString scheme = QString::fromStdString(SchemeCaption(m_sim.Propagator()));
    const QStringList settings =
        m_lesson ? SettingsInForce(m_session.Experiment(), scheme, m_bTeachingView)
                 : QStringList(scheme).filter(QRegularExpression("."));
    // Large type in the teaching view makes the line large too, for the back of the room.
    const bool largeType = m_bTeachingView && m_teaching.Shows(TeachingPart::LargeType);
    if (largeType != m_bLargeStatusLine && frame->StatusBar() != nullptr) {
        frame->StatusBar()->SetTextScale(largeType ? kLargeStatusLine : 1.0);
        m_bLargeStatusLine = largeType;
    }
    frame->SetMessageText(
        FormatStatusLine(observables, m_dStartTotal, m_warnings, settings, m_units),
        HasStatusAlert(m_warnings) ? 1 : 0);
}

void CTavon_1_1View::OnPlikPreset(PresetKind kind)
{
    const PresetValues& remembered = m_remembered.For(kind);
    CPresetDialog dialog(kind);
    dialog.m_strUnitsHint = UnitsHint(m_units);
    dialog.m_nBoundary = remembered.boundary;
    dialog.m_nJ = remembered.points;
    dialog.m_dStrength = remembered.strength;
    if (dialog.DoModal() == IDOK) {
        SetUp(SetUpRequest::ForPreset(kind, dialog.m_nJ, dialog.m_dStrength, dialog.m_nBoundary));
    }
}

void CTavon_1_1View::OnPlikDowolny()
{
    const PresetValues& remembered = m_remembered.For(PresetKind::Drawn);
    CDialoddowpot dialog;
    dialog.m_nBoundary = remembered.boundary;
    dialog.m_nJ = remembered.points;
    // For the dialog's use only: it isn't read back, so drawing a potential can't change the
    // packet.
    dialog.m_dPacketEnergy = m_remembered.m_dPacketEnergy;
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog's window is gone; its curve is still there to be sampled.
    SetUp(SetUpRequest::ForDrawing(dialog.m_nJ, dialog.m_nBoundary, [&dialog](int i, int J) {
        // The dialog is held by reference and lives until OnPlikDowolny returns, so its curve can
        // be sampled only during the SetUp call.
        return dialog.SamplePotential(i, J);
    }));
}

void CTavon_1_1View::OnPlikOtworz()
{
    const QString path = GetOpenFileName(
        nullptr, QString(), tr("Pliki z potencjałem (*.pot);;Wszystkie pliki (*)"),
        /*mustExist=*/false);  // a name that names no file reaches the reader, which says so
    if (path.isEmpty())
        return;

    CDoubleArray values(400, 400);
    const PotentialFileLoad load = LoadPotentialFile(QFile::encodeName(path).toStdString(), values);
    if (load.outcome != PotentialFileOutcome::Loaded) {
        const PotentialFileMessage message = MessageFor(load.outcome);
        const bool error = message.severity == MessageSeverity::Error;
        ShowMessageBox(this, QString::fromStdString(MessageText(message)),
                       error ? tr("Blad") : tr("Ostrzezenie"),
                       error ? MessageIcon::Error : MessageIcon::Information);
        if (!load.Usable())
            return;
    }

    const PresetValues& remembered = m_remembered.For(PresetKind::File);
    CDialogPar dialog;
    dialog.m_strUnitsHint = UnitsHint(m_units);
    dialog.m_dStep = remembered.timeStep;
    dialog.m_nBoundary = remembered.boundary;
    dialog.m_dStart = remembered.start;
    dialog.SetPotential(values.GetData(), values.GetCount());
    dialog.ProposeStableStep();
    if (dialog.DoModal() == IDOK) {
        SetUp(SetUpRequest::ForFile(values.GetData(), values.GetCount(), dialog.m_dStep,
                                    dialog.m_dStart, dialog.m_nBoundary));
    }
}

// Before the first set-up only the switch moves, and CurrentPhysics hands it on later. Otherwise
// the layers change in place: the wave function and the step count go on, with no restart.
void CTavon_1_1View::OnOpcjePochlanianie()
{
    m_bAbsorbingEdges = m_bAbsorbingEdges != 0 ? 0 : 1;
    if (m_sim.Points() <= 0)
        return;
    // At once, for the running simulation too; the band shows where.
    m_session.SetAbsorbingLayers(m_bAbsorbingEdges != 0 ? kAbsorbingEdgeWidth : 0.0);
    RenderFrame();
}

// Changes the picture only, so a running simulation isn't disturbed. The choice is written to the
// settings at once, for the constructor to read next time.
void CTavon_1_1View::OnWidokLekcyjny()
{
    m_bTeachingView = !m_bTeachingView;
    if (CWinApp* app = CWinApp::Current())
        app->WriteProfileInt(kSettingsSection, kTeachingViewEntry, m_bTeachingView ? 1 : 0);
    if (m_sim.Points() > 0)
        RenderFrame();
}

void CTavon_1_1View::OnUpdateWidokLekcyjny(CCmdUI* ui)
{
    ui->Enable(true);
    ui->SetCheck(m_bTeachingView ? 1 : 0);
}

// The part's own key stores the new state, so each part comes back by itself. The menu offers the
// parts only in the teaching view, but what was chosen is kept while that view is off.
void CTavon_1_1View::OnWidokTeachingPart(const TeachingPartCommand& part)
{
    const bool shown = !m_teaching.Shows(part.part);
    m_teaching.Show(part.part, shown);
    if (CWinApp* app = CWinApp::Current())
        app->WriteProfileInt(kSettingsSection, part.settingsKey, shown ? 1 : 0);
    if (m_sim.Points() > 0)
        RenderFrame();
}

void CTavon_1_1View::OnUpdateWidokTeachingPart(TeachingPart part, CCmdUI* ui)
{
    // The parts belong to the teaching view's picture.
    ui->Enable(m_bTeachingView);
    ui->SetCheck(m_teaching.Shows(part) ? 1 : 0);
}

void CTavon_1_1View::OnUpdateOpcjePochlanianie(CCmdUI* ui)
{
    ui->Enable(true);
    ui->SetCheck(m_bAbsorbingEdges);
}

void CTavon_1_1View::OnPlikZapiszObraz()
{
    const QString path = GetSaveFileName(this, tr("Zapisz obraz"),
                                         tr("Obrazy PNG (*.png);;Obrazy wektorowe SVG (*.svg);;"
                                            "Dokumenty PDF (*.pdf)"),
                                         QStringLiteral("tavon.png"));
    if (!path.isEmpty())
        SaveFrame(path);
}

void CTavon_1_1View::OnUpdatePlikZapiszObraz(CCmdUI* ui)
{
    ui->Enable(m_sim.Points() >= 1);
}

// Draws the picture anew in the chosen format instead of copying the back buffer, which lets SVG
// and PDF stay vector pictures. The size has the back buffer's cap while the geometry stays that
// of the whole client area, so a larger window is cut and not scaled down.
bool CTavon_1_1View::SaveFrame(const QString& path)
{
    // The picture tavon-batch --png draws for this state and this client size.
    const QSize size(std::min(m_geometry.width, kMaxPictureSide),
                     std::min(m_geometry.height, kMaxPictureSide));
    // Stands for the case that encoding gives nothing; a failed write can put its own reason here.
    QString reason = QStringLiteral("Out of memory.");
    const QByteArray encoded =
        EncodeFrame(PictureFormatFor(NativeFromPath(path)), size, m_geometry, m_sim, Teaching());
    // An empty result skips the write, so a picture that couldn't be made doesn't replace an
    // existing file.
    if (!encoded.isEmpty() && WriteWholeFile(path, encoded, &reason))
        return true;
    ShowMessageBox(this, tr("Nie można zapisać obrazu:\n%1\n%2").arg(PathForDisplay(path), reason),
                   tr("Blad"), MessageIcon::Error);
    return false;
}
