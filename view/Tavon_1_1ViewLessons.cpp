// SPDX-License-Identifier: GPL-3.0-or-later
// The view's lessons: opening, saving and restarting them, the menu's lists of lessons and
// speeds, and the run's end.
#include "Tavon_1_1View.h"

#include "LessonLibrary.h"

#include "dialogs/DialogLekcja.h"
#include "framework/CmdUI.h"
#include "framework/FileDialogs.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "framework/NativePath.h"
#include "framework/SettingsStore.h"
#include "framework/WholeFile.h"
#include "framework/WinApp.h"
#include "lesson/LessonText.h"
#include "resources/MainFrameResources.h"
#include "resources/Resource.h"
#include "resources/SpeedCommands.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentRun.h"
#include "sim/StepLoop.h"

#include <QFileInfo>
#include <QScreen>

#include <cmath>

namespace {

// Null while there is no application object, so callers test the result before reading or writing
// the recent list.
CSettingsStore* Settings()
{
    const CWinApp* app = CWinApp::Current();
    return app != nullptr ? app->Settings() : nullptr;
}

// The languages other than the window's that the lesson has texts in, by their codes ("pl"
// for the program's own).
QStringList OtherLanguages(const Lesson& lesson, const std::string& language)
{
    // One lesson may have both a title and notes in a language, hence the check for duplicates.
    // With titles in "" and "en", notes in "en" and the window's language "en", the result is just
    // "pl".
    QStringList codes;
    for (const auto* texts : {&lesson.titles, &lesson.notes}) {
        for (const auto& [code, text] : *texts) {
            const QString shown =
                code.empty() ? QStringLiteral("pl") : QString::fromStdString(code);
            if (code != language && !codes.contains(shown))
                codes << shown;
        }
    }
    return codes;
}

QString LessonFilter()
{
    return CTavon_1_1View::tr("Lekcje (*.tavon-lesson);;Wszystkie pliki (*)");
}

}  // namespace

// The menu has a fixed number of places for lessons, while the lists behind them vary in length.
// Each handler therefore keeps only its index and looks the list up when it runs, and places past
// the end of the list are hidden and disabled.
void CTavon_1_1View::MapLessonCommands()
{
    if (const CSettingsStore* settings = Settings())
        m_recentLessons.ReadList(*settings);
    const auto whenShown = [this](CCmdUI* ui) { ui->Enable(m_sim.Points() >= 1); };
    MapCommand(ID_OPCJE_OD_NOWA, [this] { OnOpcjeOdNowa(); });
    MapUpdate(ID_OPCJE_OD_NOWA, whenShown);
    MapCommand(ID_PLIK_OTWORZ_LEKCJE, [this] { OnPlikOtworzLekcje(); });
    MapCommand(ID_PLIK_ZAPISZ_LEKCJE, [this] { OnPlikZapiszLekcje(); });
    MapUpdate(ID_PLIK_ZAPISZ_LEKCJE, whenShown);
    for (int i = 0; i < kShippedLessonItems; ++i) {
        MapCommand(ShippedLessonCommandId(i), [this, i] {
            // Listed anew at each call, so the index is checked again here and not taken as valid
            // because the menu entry was shown.
            const QStringList lessons = LessonLibrary::ShippedLessons();
            if (i < lessons.size())
                OpenLessonFile(lessons[i]);
        });
        MapUpdate(ShippedLessonCommandId(i), [i](CCmdUI* ui) {
            const QStringList lessons = LessonLibrary::ShippedLessons();
            ui->Show(i < lessons.size());
            ui->Enable(i < lessons.size());
            if (i < lessons.size())
                ui->SetText(LessonLibrary::MenuName(lessons[i]));
        });
    }
    for (int i = 0; i < kRecentLessonItems; ++i) {
        MapCommand(RecentLessonCommandId(i), [this, i] { OpenRecentLesson(i); });
        MapUpdate(RecentLessonCommandId(i), [this, i](CCmdUI* ui) {
            const QStringList& recent = m_recentLessons.Files();
            const bool listed = i < recent.size();
            ui->Show(listed);
            ui->Enable(listed);
            if (listed)
                ui->SetText(
                    QStringLiteral("&%1 %2").arg(i + 1).arg(LessonLibrary::MenuName(recent[i])));
        });
    }
    for (const SpeedCommand& speed : SpeedCommands()) {
        // The speed is copied into both handlers, which outlive this loop and its reference.
        MapCommand(speed.command, [this, value = speed.speed] { SetSpeed(value); });
        MapUpdate(speed.command, [this, value = speed.speed](CCmdUI* ui) {
            ui->Enable(true);
            // An exact comparison: when a lesson brings a speed that equals none of the table's,
            // no entry is checked.
            ui->SetCheck(m_run.Speed() == value ? 1 : 0);
        });
    }
}

void CTavon_1_1View::OnOpcjeOdNowa()
{
    if (m_sim.Points() > 0)
        Restart([](Experiment&) {});
}

bool CTavon_1_1View::Restart(const std::function<void(Experiment&)>& change)
{
    // A working copy: the change is made to it and reaches the session only by way of the set-up.
    Experiment experiment = m_session.Experiment();
    change(experiment);
    return SetUpExperiment(experiment);
}

bool CTavon_1_1View::ApplyLiveChange(const std::function<void(Experiment&)>& change)
{
    Experiment experiment = m_session.Experiment();
    change(experiment);
    // Done before the set-up, so the dialogs' values have changed even when SetUpExperiment
    // returns false.
    TakeOverTheOptions(experiment);  // the dialogs offer what runs
    return SetUpExperiment(experiment);
}

void CTavon_1_1View::SetSpeed(double speed)
{
    // Frames at the display's own rate.
    if (const QScreen* display = screen())
        m_run.SetDisplayRate(display->refreshRate());
    m_run.SetSpeed(speed);
    UpdateStatusLine(true);
    emit SpeedChanged(speed);
}

RunEnd CTavon_1_1View::EndOf(const Experiment& experiment)
{
    const RunLength& length = experiment.length;
    if (length.kind == RunLength::Kind::Steps && length.steps == 0)
        return {};  // a run of the window's own: until it is stopped
    RunEnd end;
    // -1 stands for a run without a known number of steps. The session and the simulation must
    // already be set up here, since the step count, the points and the work per point are read
    // from them.
    end.steps = m_session.StepsOfTheRun().value_or(-1);
    end.finished = EndOfTheExperiment(experiment, ProgramSchemes(), m_sim).finished;
    if (end.finished) {
        // Asked where tavon-batch's step loop asks it, so that both end at the same step.
        end.chunk = StepsPerChunk(m_sim.Points(), m_sim.Propagator().WorkPerPoint());
    }
    return end;
}

void CTavon_1_1View::OnPlikOtworzLekcje()
{
    const QString path = GetOpenFileName(nullptr, tr("Otworz lekcje"), LessonFilter());
    if (!path.isEmpty())
        OpenLessonFile(path);
}

void CTavon_1_1View::OpenRecentLesson(int index)
{
    // The copy also keeps the path valid: OpenLessonFile takes it by reference and adds it to the
    // very list it would otherwise point into.
    const QStringList recent = m_recentLessons.Files();  // opening reorders the list
    if (index < recent.size())
        OpenLessonFile(recent[index]);
}

bool CTavon_1_1View::OpenLessonFile(const QString& path)
{
    const LessonLibrary::Reading reading = LessonLibrary::Read(path);
    // Returning here leaves the window's options, the recent list and the lesson on screen as they
    // were.
    if (!reading.lesson) {
        ShowMessageBox(this, tr("Nie można otworzyć lekcji:\n%1").arg(reading.problem), tr("Blad"),
                       MessageIcon::Error);
        return false;
    }
    // The ready-made lessons are in their own list; the user's go first in the recent one.
    if (QFileInfo(path).absolutePath() !=
        QFileInfo(LessonLibrary::ShippedFolder()).absoluteFilePath()) {
        // Added before the lesson starts, so a file that could be read is listed even if its
        // set-up then fails. Only files directly in the shipped folder are left out; one in a
        // subfolder counts as the user's.
        m_recentLessons.Add(path);
        if (CSettingsStore* settings = Settings())
            m_recentLessons.WriteList(*settings);
    }
    return StartLesson(*reading.lesson);
}

void CTavon_1_1View::TakeOverTheOptions(const Experiment& experiment)
{
    const PhysicsOptions& packet = experiment.physics;
    m_remembered.m_dPacketEnergy = packet.energy;
    m_remembered.m_dPacketWidth = packet.width.value_or(kOriginalPacketWidth);
    m_remembered.m_nPacketDirection = packet.direction;
    m_remembered.m_initial = experiment.initial;
    m_remembered.m_scheme = experiment.scheme;
    // Just the presence of layers is taken over, not their width: 0.05 and 0.2 both give 1. The
    // experiment being started still carries its own width.
    m_bAbsorbingEdges = packet.absorbingWidth > 0.0 ? 1 : 0;
    m_bExactFirstStep = packet.firstStep == FirstStep::Exact;
    Remember(experiment.Request());
}

bool CTavon_1_1View::StartLesson(const Lesson& lesson)
{
    TakeOverTheOptions(lesson.experiment);
    m_bTeachingView = lesson.picture.teachingView;
    for (const TeachingPartRow& row : TeachingPartRows())
        m_teaching.Show(row.part, lesson.picture.Shows(row.part));
    SetSpeed(lesson.pace.speed);
    // Speed 0 means the classic pace, the one case in which the lesson's two counts apply. At
    // another speed the window keeps its own counts for a later return to the classic pace.
    if (lesson.pace.speed == 0.0) {
        m_run.m_nStepsPerFrame = lesson.pace.stepsPerFrame;
        m_run.m_nMaxFramesPerSecond = lesson.pace.framesPerSecond;
    }
    // Stored before the signal, so that a slot asking OpenLesson() gets the new lesson. Both come
    // before the set-up and stand even if that returns false.
    m_lesson = lesson;
    emit LessonStarted(lesson.liveControls);
    return SetUpExperiment(lesson.experiment);
}

Lesson CTavon_1_1View::CurrentLesson() const
{
    // Starting from the open lesson carries along what is not overwritten below, such as its texts
    // and liveControls; without one, a default lesson is the base.
    Lesson lesson = m_lesson.value_or(Lesson{});
    lesson.experiment = m_session.Experiment();
    lesson.picture.teachingView = m_bTeachingView;
    for (const TeachingPartRow& row : TeachingPartRows())
        lesson.picture.Show(row.part, m_teaching.Shows(row.part));
    // The counts are written only for the classic pace: speed 2 gives {2, 0, 0}, while speed 0
    // with 10 steps a frame and 30 frames a second gives {0, 10, 30}.
    lesson.pace = {m_run.Speed(), 0, 0};
    if (m_run.Speed() == 0.0)
        lesson.pace = {0.0, m_run.m_nStepsPerFrame, m_run.m_nMaxFramesPerSecond};
    return lesson;
}

void CTavon_1_1View::OnPlikZapiszLekcje()
{
    if (m_sim.Points() <= 0)
        return;
    Lesson lesson = CurrentLesson();
    const std::string language = LessonLibrary::WindowLanguage();
    CDialogLekcja dialog;
    dialog.m_title = QString::fromStdString(lesson.Title(language));
    dialog.m_notes = QString::fromStdString(lesson.Notes(language));
    if (dialog.DoModal() != IDOK)
        return;
    // A text shown from the program's own language and left as it was stays that language's.
    const auto keep = [&](std::map<std::string, std::string>& texts, const QString& text) {
        // Example: the window is in "en" and the only title is "Tunel" under the empty code. Left
        // alone, it adds no "en" entry; changed to "Tunnel", it is stored under "en" and "Tunel"
        // stays.
        const bool borrowed = texts.count(language) == 0 && texts.count(std::string()) != 0 &&
                              texts.at(std::string()) == text.toStdString();
        // An emptied field removes this language's entry alone, so a text under the empty code
        // remains.
        if (text.isEmpty())
            texts.erase(language);
        else if (!borrowed)
            texts[language] = text.toStdString();
    };
    // Read before keep changes the maps; afterwards the comparison below would be with the new
    // texts.
    const std::string shownTitle = lesson.Title(language);
    const std::string shownNotes = lesson.Notes(language);
    keep(lesson.titles, dialog.m_title);
    keep(lesson.notes, dialog.m_notes);
    // Texts changed here leave the other languages' describing the lesson as it was: the user,
    // who did not see them, keeps them or lets them go.
    const bool changed =
        dialog.m_title.toStdString() != shownTitle || dialog.m_notes.toStdString() != shownNotes;
    // Collected after keep, from the texts as they would be saved.
    const QStringList others = OtherLanguages(lesson, language);
    if (changed && !others.isEmpty() &&
        AskYesNo(this,
                 tr("Lekcja ma tytul i notatki takze w innych jezykach (%1), ktorych tu nie "
                    "widac; opisuja lekcje sprzed zmian.\n\nZachowac je w zapisanej lekcji? (Nie: "
                    "zostana tylko teksty z tego okna.)")
                     .arg(others.join(QStringLiteral(", "))),
                 tr("Zapisz lekcje"), MessageIcon::Information) == IDNO) {
        for (auto* texts : {&lesson.titles, &lesson.notes}) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
            // has no increment of its own.
            for (auto text = texts->begin(); text != texts->end();)
                text = text->first == language ? std::next(text) : texts->erase(text);
        }
    }
    // All edits so far are in the local lesson, so cancelling here drops them and leaves the open
    // lesson unchanged.
    const QString path = GetSaveFileName(this, tr("Zapisz lekcje"), LessonFilter(),
                                         QStringLiteral("lekcja.tavon-lesson"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!WriteWholeFile(path, QByteArray::fromStdString(LessonText(lesson)), &reason)) {
        ShowMessageBox(this,
                       tr("Nie można zapisać lekcji:\n%1\n%2").arg(PathForDisplay(path), reason),
                       tr("Blad"), MessageIcon::Error);
        return;
    }
    // Reached only once the file is written. From here on CurrentLesson starts from the saved
    // texts, and the next save offers them in its dialog.
    m_lesson = lesson;
}
