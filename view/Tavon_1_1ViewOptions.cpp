// SPDX-License-Identifier: GPL-3.0-or-later
// The view's options dialogs: the redraw interval, the pace, the units, the packet, the method
// and the initial state, each remembered for the next set-ups; and the Step while stopped.
#include "Tavon_1_1View.h"

#include "dialogs/DialogJednostki.h"
#include "dialogs/DialogMetoda.h"
#include "dialogs/DialogOdsw.h"
#include "dialogs/DialogPaczka.h"
#include "dialogs/DialogStan.h"
#include "dialogs/DialogTempo.h"
#include "dialogs/UnitsHint.h"
#include "framework/CmdUI.h"
#include "framework/FrameworkIds.h"
#include "framework/WinApp.h"
#include "io/NumberGrammar.h"
#include "resources/MainFrameResources.h"
#include "schemes/ProgramSchemes.h"

void CTavon_1_1View::OnWidokOdswiezanie()
{
    // The dialog works on a copy, so anything but OK leaves m_nStepsPerFrame as it was.
    CDialogOdsw dialog;
    dialog.m_nEvery = m_run.m_nStepsPerFrame;
    if (dialog.DoModal() == IDOK)
        m_run.m_nStepsPerFrame = dialog.m_nEvery;
}

void CTavon_1_1View::OnOpcjeKrok()
{
    // The same conditions as in OnUpdateOpcjeKrok, tested again so that a call from elsewhere than
    // the enabled menu item also does nothing during a run, at its end or without a grid.
    if (m_sim.Points() <= 0 || m_run.m_bRunning != 0 || m_run.EndReached())
        return;
    // As far as the run's end at most: a step does not carry a lesson beyond it.
    m_run.Step(m_sim);
    RenderFrame();
    UpdateStatusLine(true);
}

void CTavon_1_1View::OnUpdateOpcjeKrok(CCmdUI* ui)
{
    ui->Enable(m_sim.Points() >= 1 && m_run.m_bRunning == 0 && !m_run.EndReached());
}

void CTavon_1_1View::OnOpcjeTempo()
{
    CDialogTempo dialog;
    dialog.m_nFramesPerSecond = m_run.m_nMaxFramesPerSecond;
    if (dialog.DoModal() == IDOK)
        m_run.m_nMaxFramesPerSecond = dialog.m_nFramesPerSecond;
}

void CTavon_1_1View::OnWidokJednostki()
{
    CDialogJednostki dialog;
    dialog.m_bPhysical = m_units.Physical();
    // The dialog works in nanometres and m_units in metres: 1e-07 is shown as 100.
    dialog.m_dBoxLength = m_units.boxLength * 1e9;
    if (dialog.DoModal() != IDOK)
        return;
    // 100 nm: 1e-07 exactly as written.
    SetUnits(
        {dialog.m_bPhysical ? UnitSystem::Physical : UnitSystem::Box, dialog.m_dBoxLength / 1e9});
}

// Takes the units into the view and m_teaching, then into the settings, then redraws. Without an
// application object the settings are skipped and the units still apply.
void CTavon_1_1View::SetUnits(const UnitScale& units)
{
    m_units = units;
    m_teaching.SetUnits(m_units);
    if (CWinApp* app = CWinApp::Current()) {
        app->WriteProfileInt(kSettingsSection, kUnitsEntry, m_units.Physical() ? 1 : 0);
        app->WriteProfileString(kSettingsSection, kBoxLengthEntry,
                                QString::fromStdString(FormatRoundTrip(m_units.boxLength)));
    }
    if (m_sim.Points() > 0) {
        RenderFrame();
        UpdateStatusLine(true);
    }
}

void CTavon_1_1View::OnOpcjePaczka()
{
    CDialogPaczka dialog;
    dialog.m_strUnitsHint = UnitsHint(m_units);
    dialog.m_dEnergy = m_remembered.m_dPacketEnergy;
    dialog.m_dWidth = m_remembered.m_dPacketWidth;
    dialog.m_nDirection = m_remembered.m_nPacketDirection;
    if (dialog.DoModal() != IDOK)
        return;
    // Stored before the restart, because CurrentPhysics builds the packet from m_remembered.
    // Outside a lesson nothing restarts and the values wait for the next set-up.
    m_remembered.m_dPacketEnergy = dialog.m_dEnergy;
    m_remembered.m_dPacketWidth = dialog.m_dWidth;
    m_remembered.m_nPacketDirection = dialog.m_nDirection;
    // In a lesson the new packet runs at once.
    if (m_lesson && m_sim.Points() > 0) {
        Restart([this](Experiment& experiment) {
            // CurrentPhysics makes fresh options: it does not set start, and it takes the
            // absorbing width from the view's own switch. Both are saved from the lesson's
            // experiment and put back, or the new packet would lose them. The first step is not
            // saved, so it follows the view's option.
            const std::optional<double> start = experiment.physics.start;
            const double layers = experiment.physics.absorbingWidth;
            experiment.physics = CurrentPhysics();
            experiment.physics.start = start;
            experiment.physics.absorbingWidth = layers;
        });
    }
}

void CTavon_1_1View::OnOpcjeMetoda()
{
    CDialogMetoda dialog;
    dialog.m_scheme = m_remembered.m_scheme;
    if (dialog.DoModal() != IDOK)
        return;
    // No restart here, even in a lesson: ExperimentWithOptions reads the scheme at the next
    // set-up.
    m_remembered.m_scheme = dialog.m_scheme;
    if (CWinApp* app = CWinApp::Current()) {
        const Scheme* scheme = SchemeNamed(dialog.m_scheme, ProgramSchemes());
        app->WriteProfileInt(kSettingsSection, kMethodEntry, scheme->settingsNumber);
    }
}

void CTavon_1_1View::OnOpcjeStan()
{
    CDialogStan dialog;
    dialog.m_initial = m_remembered.m_initial;
    if (dialog.DoModal() != IDOK)
        return;
    // Unlike the packet's options, this changes one field of the lesson's experiment, so its
    // physics stays as it is and needs no putting back.
    m_remembered.m_initial = dialog.m_initial;
    // In a lesson the new initial state runs at once.
    if (m_lesson && m_sim.Points() > 0)
        Restart([this](Experiment& experiment) { experiment.initial = m_remembered.m_initial; });
}
