// SPDX-License-Identifier: GPL-3.0-or-later
// The view's commands end to end: dialogs opened from the menu, the set-ups they start,
// stop and resume, the redraw interval and the report.

#include "AppFixture.h"
#include "SimulationTestSupport.h"

#include "resources/Resource.h"
#include "framework/FrameworkIds.h"
#include "sim/HalfBoxReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <vector>

namespace {

// Runs the view's menu commands and checks what they leave behind in the simulation, the run
// state, the remembered dialog values and the message boxes. Most tests go through Confirm, which
// fills and closes a command's dialog from a callback while it is open; some call the view's
// set-up directly. Time moves when a test calls app->OnIdle, and the result is compared exactly
// with a second CSimulation given the same set-up and step count. State carries over within a
// test, so the order of dialogs and ticks is part of what is checked.
class ViewCommandsTest : public AppFixture
{
protected:
    // Opens the command's dialog, fills the fields (id -> text), clicks a radio button if
    // given, then OK or Cancel. Returns the texts the fields showed when the dialog opened.
    std::map<int, QString> Confirm(int command, const std::map<int, QString>& fields,
                                   int radio = 0, bool ok = true)
    {
        std::map<int, QString> shown;
        // The callback works on the open dialog in a fixed order: read, fill, choose, close.
        // Filling first would make the returned texts the test's own input instead of what the
        // dialog offered.
        const int opened = RunCommand(command, [&](CDialog& dialog) {
            for (const DialogControl& control : dialog.Template().controls) {
                // The cast gives null for labels and buttons, so only edit fields are recorded.
                if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(control.id)))
                    shown[control.id] = edit->text();
            }
            // The cast is not checked here, so each id in fields must be a line edit of this
            // dialog. Fields not named keep the text they opened with.
            for (const auto& [id, text] : fields)
                qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(text);
            // Zero means the boundary choice stays as the dialog opened. The click goes near the
            // left edge because the centre of a wide radio button can lie outside the part that
            // reacts to clicks.
            if (radio != 0)
                QTest::mouseClick(dialog.GetDlgItem(radio), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(dialog.GetDlgItem(ok ? IDOK : IDCANCEL), Qt::LeftButton);
        });
        // A disabled command or a second dialog fails the test here, while the collected texts are
        // still returned.
        EXPECT_EQ(opened, 1);
        return shown;
    }

    // Returns a copy, so a state taken before a command or tick stays fixed while the simulation
    // steps on.
    std::vector<Amplitude> Psi()
    {
        const CSimulation& s = Simulation();
        return std::vector<Amplitude>(s.Psi(), s.Psi() + s.Points());
    }
};

// Compares without a tolerance: both runs must do the same arithmetic in the same order. The size
// check comes first because std::equal takes its length from a alone and would read past a shorter
// b.
bool SameStates(const std::vector<Amplitude>& a, const std::vector<Amplitude>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Amplitude& x, const Amplitude& y) {
               return x.re == y.re && x.im == y.im;
           });
}

TEST_F(ViewCommandsTest, ViewStartsEmptyWithTheFirstDialogValues)
{
    EXPECT_EQ(Simulation().Points(), 0);
    EXPECT_EQ(Run().m_bRunning, 0);
    EXPECT_EQ(Run().m_nStepsPerFrame, 10);
    const RememberedValues& r = Remembered();
    EXPECT_EQ(r.For(PresetKind::Oscillator).points, 400);
    EXPECT_EQ(r.For(PresetKind::Oscillator).strength, 10.0);
    EXPECT_EQ(r.For(PresetKind::Oscillator).boundary, BoundaryFixed);
    EXPECT_EQ(r.For(PresetKind::Barrier).points, 500);
    EXPECT_EQ(r.For(PresetKind::Barrier).strength, 0.8);
    EXPECT_EQ(r.For(PresetKind::Barrier).boundary, BoundaryFixed);
    EXPECT_EQ(r.For(PresetKind::File).timeStep, 7.3e-07);
    EXPECT_EQ(r.For(PresetKind::File).start, 0.25);
    EXPECT_EQ(r.For(PresetKind::File).boundary, BoundaryFixed);
    EXPECT_EQ(r.For(PresetKind::Drawn).points, 300);
    EXPECT_EQ(r.For(PresetKind::Drawn).boundary, BoundaryPeriodic);
}

// A set-up remembers the values of its own source only, and runs.
TEST_F(ViewCommandsTest, SetUpsRememberOnlyTheirOwnSourcesValues)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 1000, -2.5, BoundaryPeriodic));
    // The checks after the later set-ups need r to refer to the view's live values; a copy taken
    // here would still hold the old ones.
    const RememberedValues& r = Remembered();
    EXPECT_EQ(Simulation().Points(), 1000);
    EXPECT_EQ(Run().m_bRunning, 1);
    EXPECT_EQ(r.For(PresetKind::Barrier).points, 1000);
    EXPECT_EQ(r.For(PresetKind::Barrier).strength, -2.5);
    EXPECT_EQ(r.For(PresetKind::Barrier).boundary, BoundaryPeriodic);
    EXPECT_EQ(r.For(PresetKind::Oscillator).points, 400);
    EXPECT_EQ(r.For(PresetKind::Oscillator).strength, 10.0);
    EXPECT_EQ(r.For(PresetKind::Oscillator).boundary, BoundaryFixed);

    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 300, 50.0, BoundaryFixed));
    EXPECT_EQ(r.For(PresetKind::Oscillator).points, 300);
    EXPECT_EQ(r.For(PresetKind::Oscillator).strength, 50.0);
    EXPECT_EQ(r.For(PresetKind::Barrier).points, 1000);
    EXPECT_EQ(r.For(PresetKind::File).timeStep, 7.3e-07);

    const std::vector<double> values(300, 0.0);
    // The time step equals the first value, so the start (0.25 to 0.4) and the boundary (fixed to
    // periodic) are what show that the file's values were stored.
    view->SetUp(SetUpRequest::ForFile(values.data(), 300, 7.3e-07, 0.4, BoundaryPeriodic));
    EXPECT_EQ(r.For(PresetKind::File).timeStep, 7.3e-07);
    EXPECT_EQ(r.For(PresetKind::File).start, 0.4);
    EXPECT_EQ(r.For(PresetKind::File).boundary, BoundaryPeriodic);
    EXPECT_EQ(r.For(PresetKind::Oscillator).points, 300);
    EXPECT_EQ(Run().m_bRunning, 1);
}

TEST_F(ViewCommandsTest, FirstOscillatorDialogStartsTheStandardRun)
{
    const auto shown = Confirm(ID_PLIK_OSCYLATOR, {});
    EXPECT_EQ(shown.at(IDC_J), "400");
    EXPECT_EQ(shown.at(IDC_K), "10");
    const CSimulation& s = Simulation();
    EXPECT_EQ(s.Points(), 400);
    EXPECT_EQ(LeapfrogOf(s).StepFactor(), 1.98e-06);
    EXPECT_EQ(s.Boundary(), BoundaryFixed);
    EXPECT_EQ(Run().m_bRunning, 1);
    // the packet starts in the middle: the previous array peaks at point 200
    EXPECT_EQ(LeapfrogOf(s).Previous()[200].re * LeapfrogOf(s).Previous()[200].re + LeapfrogOf(s).Previous()[200].im * LeapfrogOf(s).Previous()[200].im,
              std::cos(283.0) * std::cos(283.0) + std::sin(283.0) * std::sin(283.0));
    EXPECT_FALSE(view->NeedsFullRedraw()) << "the first frame is drawn at once";
}

TEST_F(ViewCommandsTest, BarrierDialogPassesItsValuesToTheSetUp)
{
    const auto shown = Confirm(ID_PLIK_BARIERA, {{IDC_V, "5"}}, IDC_BORNA);
    EXPECT_EQ(shown.at(IDC_J), "500");
    EXPECT_EQ(shown.at(IDC_V), "0.8");
    const CSimulation& s = Simulation();
    EXPECT_EQ(s.Boundary(), BoundaryPeriodic);
    EXPECT_EQ(LeapfrogOf(s).StepFactor(), 1.46e-06 / (50.0 / 5.0));  // strength V * 10 = 50
    // Point 250 = 500 / 2 lies in the barrier, and V = 5 gives 5 * 320356 = 1601780 there.
    EXPECT_EQ(s.Potential()[250], 320356.0 * 5);
    EXPECT_EQ(Remembered().For(PresetKind::Barrier).strength, 5.0);
    EXPECT_EQ(Remembered().For(PresetKind::Barrier).boundary, BoundaryPeriodic);
}

TEST_F(ViewCommandsTest, EachSourceRemembersItsOwnValues)
{
    Confirm(ID_PLIK_BARIERA, {{IDC_J, "1000"}, {IDC_V, "-2.5"}}, IDC_BORNA);
    // Cancelled, so K = 20 is dropped and the barrier's set-up stays in place.
    auto shown = Confirm(ID_PLIK_OSCYLATOR, {{IDC_K, "20"}}, 0, false);
    EXPECT_EQ(shown.at(IDC_J), "400") << "the oscillator's own J, not the barrier's";
    shown = Confirm(ID_PLIK_BARIERA, {});
    EXPECT_EQ(shown.at(IDC_J), "1000");
    EXPECT_EQ(shown.at(IDC_V), "-2.5");
    // The last dialog had no radio button clicked, so periodic can only come from the remembered
    // barrier values.
    EXPECT_EQ(Simulation().Boundary(), BoundaryPeriodic);
}

TEST_F(ViewCommandsTest, CancelLeavesARunningSimulationAsItWas)
{
    Confirm(ID_PLIK_OSCYLATOR, {});
    // One tick moves the wave function off its start, so a set-up wrongly repeated on Cancel would
    // show as a difference.
    app->OnIdle(0);
    const std::vector<Amplitude> before = Psi();
    const CSimulation& s = Simulation();
    for (const int command : {ID_PLIK_OSCYLATOR, ID_PLIK_BARIERA, ID_WIDOK_ODSWIEZANIE}) {
        // The redraw dialog has its own field in place of J. 300 differs from the current 400
        // points and 10 steps, so a value that slipped through would be noticed.
        Confirm(command, {{command == ID_WIDOK_ODSWIEZANIE ? IDC_EVERY : IDC_J, "300"}}, 0, false);
        EXPECT_EQ(Run().m_bRunning, 1);
        EXPECT_EQ(s.Points(), 400);
        EXPECT_EQ(Run().m_nStepsPerFrame, 10);
        EXPECT_EQ(Remembered().For(PresetKind::Oscillator).points, 400);
        EXPECT_TRUE(SameStates(Psi(), before));
    }
}

TEST_F(ViewCommandsTest, StopAndResumeContinueTheSameWaveFunction)
{
    Confirm(ID_PLIK_BARIERA, {});
    CSimulation twin;
    twin.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));

    app->OnIdle(0);
    // One tick takes m_nStepsPerFrame steps, 10 by default, so the twin advances by the same
    // number.
    twin.Advance(10);
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    const std::vector<Amplitude> stopped = Psi();
    for (long count = 0; count < 5; ++count)
        app->OnIdle(count);
    EXPECT_TRUE(SameStates(Psi(), stopped)) << "nothing steps while stopped";

    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_LICZ));
    app->OnIdle(0);
    // The twin is now at 20 steps. A restart on resume, or a step taken during the five stopped
    // ticks, would break the match.
    twin.Advance(10);
    EXPECT_TRUE(SameStates(Psi(), std::vector<Amplitude>(twin.Psi(), twin.Psi() + 500)));
}

TEST_F(ViewCommandsTest, RedrawIntervalAppliesFromTheNextTickAndStartsNothing)
{
    Confirm(ID_PLIK_OSCYLATOR, {});
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    const auto shown = Confirm(ID_WIDOK_ODSWIEZANIE, {{IDC_EVERY, "3"}});
    EXPECT_EQ(shown.at(IDC_EVERY), "10");
    EXPECT_EQ(Run().m_nStepsPerFrame, 3);
    EXPECT_EQ(Run().m_bRunning, 0) << "changing the interval while stopped starts nothing";

    CSimulation twin;
    twin.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    // No tick ran before the stop, so the first one after resuming brings the view to exactly 3
    // steps from the start.
    twin.Advance(3);
    frame->ExecuteCommand(ID_OPCJE_LICZ);
    app->OnIdle(0);
    EXPECT_TRUE(SameStates(Psi(), std::vector<Amplitude>(twin.Psi(), twin.Psi() + 400)));
}

TEST_F(ViewCommandsTest, NewSetUpWhileRunningReplacesTheWholeState)
{
    Confirm(ID_PLIK_OSCYLATOR, {});
    Confirm(ID_PLIK_OSCYLATOR, {{IDC_J, "400"}, {IDC_K, "10"}});  // same J: arrays renewed too
    CSimulation fresh;
    fresh.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    // No tick follows the second OK, so both wave functions are compared at their start.
    EXPECT_TRUE(SameStates(Psi(), std::vector<Amplitude>(fresh.Psi(), fresh.Psi() + 400)));
}

TEST_F(ViewCommandsTest, WynikShowsTheTwoSumsWithoutAnIcon)
{
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_WYNIK)) << "disabled while empty";
    Confirm(ID_PLIK_OSCYLATOR, {{IDC_J, "300"}});
    CSimulation& s = Simulation();
    // Stopped by hand so that the report is taken with no run in progress, and the later check can
    // tell whether it started one.
    Run().m_bRunning = 0;
    std::vector<Amplitude> psi(300, Amplitude{0.0, 0.0});
    psi[150] = {0.5, 0.5};  // the last point of the first half
    psi[151] = {2.0, 2.0};
    psi[299] = {2.0, 0.0};
    // The sums of re^2 + im^2 are 0.25 + 0.25 = 0.5 up to point 150, and (4 + 4) + 4 = 12 from
    // point 151 on. Counting point 150 in the second half would give 0 and 12.5.
    s.ReplaceWaveFunction(psi.data());
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_WYNIK));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:0.5\n"
              "Suma kwadratu modułu funkcji falowej w drugiej połowie pudełka:12.");
    EXPECT_EQ(boxes[0].caption, "Wynik");
    EXPECT_EQ(boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(boxes[0].owner, view);
    EXPECT_EQ(boxes[0].lines, MessageLines::AsWritten) << "each label stays beside its number";
    EXPECT_EQ(Run().m_bRunning, 0) << "the report changes nothing";

    // Shown, the box has the report's two lines and is as wide as the longer one.
    QMessageBox* box = CreateMessageBox(boxes[0]);
    box->show();
    // Qt gives the message box's text label this object name.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->wordWrap());
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance(boxes[0].text.section('\n', 0, 0)));
    EXPECT_LT(label->height(), 3 * metrics.lineSpacing()) << "two lines, not four";
    box->close();
}

TEST_F(ViewCommandsTest, OutOfMemoryLeavesTheViewEmpty)
{
    // Starts from a running simulation, so the failed set-up has something to clear.
    Confirm(ID_PLIK_OSCYLATOR, {});
    CSimulation& s = Simulation();
    // A grid size no allocation can satisfy; the set-up has already freed the old arrays.
    EXPECT_FALSE(view->RunSetUp([&] { s.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, -1, 0.8, BoundaryFixed)); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of memory.");
    EXPECT_EQ(boxes[0].caption, "Tavon_1_1");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(s.Points(), 0);
    EXPECT_EQ(Run().m_bRunning, 0);
    // 500 is the first value, not the -1 of the request: a set-up that fails is not remembered.
    EXPECT_EQ(Remembered().For(PresetKind::Barrier).points, 500) << "remembered values keep their previous values";
    // With no points there is nothing to step, so the tick asks for no further idle time.
    EXPECT_EQ(app->OnIdle(1), false);
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_WYNIK));
}

}  // namespace
