// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BackgroundJob.h"
#include "plot/TeachingPicture.h"
#include "plot/PlotGeometry.h"
#include "RememberedValues.h"
#include "RunControl.h"
#include "StatusLine.h"

#include "framework/MessageBox.h"
#include "framework/RecentFileList.h"
#include "framework/View.h"
#include "lesson/Lesson.h"
#include "resources/MainFrameResources.h"
#include "VideoRecording.h"
#include "resources/Resource.h"
#include "resources/TeachingPartCommands.h"
#include "session/Session.h"
#include "sim/Simulation.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QImage>

#include <functional>
#include <optional>

class CCmdUI;

// The simulation view: it owns the simulation, runs it from the idle loop and shows |psi|^2
// over the potential. Every picture is drawn into a back buffer the size of the client area
// and then copied to the window in one piece.
class CTavon_1_1View : public CView
{
    Q_OBJECT

signals:
    // After every set-up: the experiment on screen has changed.
    void ExperimentSetUp();
    // A lesson has started: its bars are to be shown.
    void LessonStarted(bool liveControls);
    // The speed has changed (SetSpeed, a lesson).
    void SpeedChanged(double speed);

public:
    CTavon_1_1View();
    ~CTavon_1_1View() override;

    // If running: the steps of one frame, then the frame. Returns the running flag.
    int IdleTick();

    // Draws the current state into the back buffer and puts it on the screen now.
    void RenderFrame();
    // Draws the current state into the back buffer and copies it to the painter.
    void DrawScene(QPainter& target);

    // Set-ups from the "Plik" menu and the refresh interval. Each preset of "Przykladowy
    // potencjal" opens its dialog through OnPlikPreset.
    void OnPlikPreset(PresetKind kind);
    void OnPlikDowolny();
    void OnPlikOtworz();
    void OnWidokOdswiezanie();

    // What a confirmed dialog starts: stop, set up with the window's packet and absorbing
    // edges (the request's start is kept for the presets that take one), remember the
    // dialog's values, run, draw the first frame. False (the view then empty) when the grid
    // arrays cannot be allocated.
    bool SetUp(const SetUpRequest& request);
    // Stops and runs a set-up; when the grid arrays cannot be allocated it shows the
    // framework's "Out of memory." and leaves the view empty. Returns whether it completed.
    bool RunSetUp(const std::function<void()>& setUp);
    // The set-up every run goes through: the experiment, started from its initial state, with
    // its warnings, the run's end, a new teaching picture, running and the first frame. False
    // (the view then empty) when the grid arrays cannot be allocated. From kBackgroundFrom
    // points on, a set-up that starts from stationary states or takes the exact first step is
    // made beside the window's thread, which stays free meanwhile: it returns true at once,
    // the last picture shows "Obliczanie..." and the run starts when the set-up is ready
    // (SettingUp() until then).
    bool SetUpExperiment(const Experiment& experiment);
    static constexpr int kBackgroundFrom = 20000;
    bool SettingUp() const { return m_setUpJob.Pending(); }
    // The teaching view's levels are being found beside the window's thread (kBackgroundFrom
    // points on); its pictures show none until then.
    bool FindingLevels() const { return m_levelsJob.Pending(); }
    // What the view says over its picture while it computes; empty otherwise.
    const QString& BusyNote() const { return m_busyNote; }

    // Lessons (Tavon_1_1ViewLessons.cpp). "Od nowa": the experiment on screen from t = 0.
    void OnOpcjeOdNowa();
    void OnPlikOtworzLekcje();
    void OnPlikZapiszLekcje();
    // Reads a lesson file and starts it; false, after a message naming the file and the line,
    // when it cannot be read (nothing is started then).
    bool OpenLessonFile(const QString& path);
    // Makes the lesson's experiment, view, parts and pace the window's and starts it.
    bool StartLesson(const Lesson& lesson);
    // The experiment on screen with the window's view, parts and pace, and the open lesson's
    // texts, as "Zapisz lekcje..." writes it.
    Lesson CurrentLesson() const;
    const std::optional<Lesson>& OpenLesson() const { return m_lesson; }
    // Measurements (Tavon_1_1ViewMeasurements.cpp): the outcome drawn from the state on
    // screen, shown, and the run going on from the state it leaves. The draws come from
    // uniform (a seeded generator's), a new random seed each when it is not given.
    void OnOpcjeZmierzPolozenie(std::optional<double> uniform = std::nullopt);
    void OnOpcjeZmierzEnergie(std::optional<double> uniform = std::nullopt);
    // The speed of the run in simulated time, a multiple of the normal speed; 0: the classic
    // pace of "Tempo" and the redraw interval.
    void SetSpeed(double speed);
    // A change of the experiment on screen: the run starts again with it at once.
    bool Restart(const std::function<void(Experiment&)>& change);
    // The same from the live controls, whose values the dialogs then offer too.
    bool ApplyLiveChange(const std::function<void(Experiment&)>& change);

    // Commands of the "Opcje" menu and the toolbar.
    void OnOpcjeLicz();
    void OnOpcjeZatrzymaj();
    void OnOpcjeWynik();
    void OnUpdateOpcjeLicz(CCmdUI* ui);
    void OnUpdateOpcjeZatrzymaj(CCmdUI* ui);
    void OnUpdateOpcjeWynik(CCmdUI* ui);

    // The teaching commands: one redraw interval by hand, the pace, the packet, absorbing
    // edges, the picture as a file.
    void OnOpcjeKrok();
    void OnUpdateOpcjeKrok(CCmdUI* ui);
    void OnOpcjeTempo();
    void OnOpcjePaczka();
    void OnOpcjeStan();
    void OnOpcjeMetoda();
    bool StartFromRememberedState();
    void OnOpcjePochlanianie();
    void OnWidokLekcyjny();
    void OnUpdateWidokLekcyjny(CCmdUI* ui);
    // "Jednostki...": the box's units or an electron's, for the pictures and the status line.
    void OnWidokJednostki();
    const UnitScale& Units() const { return m_units; }
    // The units of the pictures and the status line from now on, remembered.
    void SetUnits(const UnitScale& units);
    // The momentum panel, Re and Im, the phase's colours: parts of the teaching view.
    void OnWidokTeachingPart(const TeachingPartCommand& part);
    void OnUpdateWidokTeachingPart(TeachingPart part, CCmdUI* ui);
    void OnUpdateOpcjePochlanianie(CCmdUI* ui);
    void OnPlikZapiszObraz();
    void OnUpdatePlikZapiszObraz(CCmdUI* ui);
    // Writes the frame of the present state and client size as PNG through a temporary file;
    // false, after a message, when it cannot.
    bool SaveFrame(const QString& path);

    // The options every set-up takes: the packet's, and the absorbing edges when they are on.
    PhysicsOptions CurrentPhysics() const;
    // Shows the state in the status line, if the frame shows one: at once when now is true,
    // otherwise at most about ten times a second.
    void UpdateStatusLine(bool now);
    const StatusWarnings& Warnings() const { return m_warnings; }
    double StartTotal() const { return m_dStartTotal; }

    CSimulation& Simulation() { return m_sim; }
    // The experiment on screen, and its session.
    CSession& Session() { return m_session; }
    CRunControl& RunControl() { return m_run; }
    RememberedValues& Remembered() { return m_remembered; }
    const QImage& BackBuffer() const { return m_bmpBack; }
    bool NeedsFullRedraw() const { return m_bFullRedraw; }
    const PlotGeometry& Geometry() const { return m_geometry; }

    // A click on a level of the well (the teaching view's part WellLevels) adds its state to
    // the start, or once more; with Shift or Ctrl it removes it. The run restarts from the
    // normalised superposition.
    void ClickLevel(int n, bool remove);

protected:
    void OnDraw(QPainter& painter) override;
    void OnSize(int type, int cx, int cy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A set-up made beside the window's thread, and what starting from its initial state had
    // to say.
    struct StartNote
    {
        QString text;
        MessageIcon icon = MessageIcon::Information;
    };
    struct PreparedSetUp
    {
        CSession session;
        std::optional<StartNote> note;
        bool outOfMemory = false;
    };
    // The chosen stationary state or superposition instead of the packet, on any thread: a
    // state the grid does not have leaves the packet, and the note says so.
    static std::optional<StartNote> StartFromInitialState(CSession& session);
    bool SetUpInBackground(const Experiment& experiment);
    void TakeSetUp(PreparedSetUp prepared);
    // After the session is set up: what the status line compares with, the picture's scales,
    // the run's end, running, the first frame.
    void FinishSetUp();
    // The teaching view's levels of the set-up on screen, found on a set-up of their own.
    void FindLevelsInBackground();
    void UpdateBusyNote();
    void WakeTheIdleLoop();
    void DrawBusyNote(QPainter& painter) const;

    void DrawIntoBackBuffer();
    // The dialog's values of a confirmed set-up, for the next time that dialog opens.
    void Remember(const SetUpRequest& request);
    // The menu's lists of lessons and speeds, and the commands that restart a lesson.
    void MapLessonCommands();
    void MapMeasurementCommands();
    // "Plik -> Nagraj film...": a video of the frames shown from now until Stop.
    void MapRecordingCommands();
    void OnPlikNagrajFilm();
    // Ends the recording, if any, and says when its file could not be written.
    void FinishRecording();
    // After a measurement: the run goes on from the state left, without an end of its own.
    void GoOnFromMeasurement(const QString& outcome);
    void OpenRecentLesson(int index);
    // The packet, the initial state, the scheme, the layers and the first step of the
    // experiment as the window's, as if chosen in its dialogs.
    void TakeOverTheOptions(const Experiment& experiment);
    // Where the run of the experiment just set up ends by itself: a lesson's length.
    RunEnd EndOf(const Experiment& experiment);
    // The experiment of a confirmed dialog: its potential with the window's packet, absorbing
    // edges, first step and initial state (the request's start kept where the preset takes one).
    Experiment ExperimentWithOptions(const SetUpRequest& request) const;

    PlotGeometry m_geometry;  // client size from the last resize with a height above 0
    bool m_bFullRedraw = false;
    QImage m_bmpBack;
    CSession m_session;
    CSimulation& m_sim = m_session.Simulation();
    CRunControl m_run;
    RememberedValues m_remembered;
    std::optional<Lesson> m_lesson;  // the lesson on screen, until a set-up from "Plik"
    CRecentFileList m_recentLessons{kRecentLessonsGroup, kRecentLessonItems};  // kept in the settings

public:
    int m_bAbsorbingEdges = 0;  // layers of kAbsorbingEdgeWidth at both ends
    bool m_bExactFirstStep = false;  // the next set-ups start with the scheme's own step
    bool m_bTeachingView = false;  // the teaching view instead of the original plot
    // The teaching view's parts and scales (its parts are switched from the menu).
    CTeachingPicture& TeachingPicture() { return m_teaching; }
    // What determines the pixels of the view's pictures, from its own state: the view, its
    // parts, the client size (the language is the user's).
    PictureOptions Picture() const
    {
        PictureOptions picture;
        picture.teachingView = m_bTeachingView;
        for (const TeachingPartRow& row : TeachingPartRows())
            picture.Show(row.part, m_teaching.Shows(row.part));
        picture.width = m_geometry.width;
        picture.height = m_geometry.height;
        picture.units = m_units;
        return picture;
    }

private:
    // The teaching view's pictures, or null for the original plot.
    CTeachingPicture* Teaching();

    CTeachingPicture m_teaching;  // the teaching view's scales since the set-up
    CVideoRecording m_recording;  // "Nagraj film...", until Stop or a lesson's end
    QTimer m_recordingEnd;        // from a lesson's end to the end of its recording
    UnitScale m_units;            // of the numbers shown, kept in the settings

private:
    double m_dStartTotal = 1.0;  // sum of |psi|^2 at the set-up
    StatusWarnings m_warnings;
    static constexpr double kLargeStatusLine = 2.0;  // the status line's type in large type
    bool m_bLargeStatusLine = false;
    QElapsedTimer m_statusClock;
    QTimer m_statusCatchUp;  // shows the last state once a fast run pauses or stops
    QString m_busyNote;
    // Last, so that they are gone (their threads joined) before anything they report to.
    CBackgroundJob m_setUpJob{this};
    CBackgroundJob m_levelsJob{this};
};

// The width of the window's absorbing edges, box units.
inline constexpr double kAbsorbingEdgeWidth = 0.1;
