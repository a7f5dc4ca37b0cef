// SPDX-License-Identifier: GPL-3.0-or-later
// "Plik -> Nagraj film...": a video of the frames the window shows, from now until Stop.
#include "Tavon_1_1View.h"

#include "framework/CmdUI.h"
#include "framework/FileDialogs.h"
#include "framework/MessageBox.h"
#include "framework/NativePath.h"
#include "resources/Resource.h"

void CTavon_1_1View::MapRecordingCommands()
{
    MapCommand(ID_PLIK_NAGRAJ_FILM, [this] { OnPlikNagrajFilm(); });
    MapUpdate(ID_PLIK_NAGRAJ_FILM, [this](CCmdUI* ui) {
        ui->Enable(m_sim.Points() >= 1 || m_recording.Active());
        ui->SetCheck(m_recording.Active() ? 1 : 0);
    });
}

void CTavon_1_1View::OnPlikNagrajFilm()
{
    // The item is checked while recording: choosing it again ends the recording.
    if (m_recording.Active()) {
        FinishRecording();
        return;
    }
    if (m_sim.Points() < 1 || m_bmpBack.isNull())
        return;
    const QString path =
        GetSaveFileName(this, tr("Nagraj film"), tr("Filmy MP4 (*.mp4);;Filmy WebM (*.webm)"),
                        QStringLiteral("tavon.mp4"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!m_recording.Start(NativeFromPath(path), m_bmpBack.size(), reason)) {
        ShowMessageBox(this,
                       tr("Nie można nagrać filmu:\n%1\n%2").arg(PathForDisplay(path), reason),
                       tr("Blad"), MessageIcon::Error);
        return;
    }
    // From the frame on screen, with the run going.
    m_recording.Show(m_bmpBack);
    OnOpcjeLicz();
}

void CTavon_1_1View::FinishRecording()
{
    m_recordingEnd.stop();
    if (!m_recording.Active())
        return;
    const QString path = PathFromNative(m_recording.Path());
    QString reason;
    if (!m_recording.Finish(reason))
        ShowMessageBox(this,
                       tr("Nie można zapisać filmu:\n%1\n%2").arg(PathForDisplay(path), reason),
                       tr("Blad"), MessageIcon::Error);
}
