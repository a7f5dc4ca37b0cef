// SPDX-License-Identifier: GPL-3.0-or-later
// Potentials of the user's own in the window: the drawing dialog and potential files.

#include "AppFixture.h"
#include "SimulationTestSupport.h"

#include "resources/Resource.h"
#include "dialogs/Dialoddowpot.h"
#include "framework/FileDialogs.h"
#include "framework/FrameworkIds.h"
#include "plot/Colors.h"
#include "sim/Units.h"

#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

// Drives the two commands that take a potential from the user: ID_PLIK_DOWOLNY with its drawing
// pad, and ID_PLIK_OTWORZ with a file and then a parameters dialog. A test puts a path into answer
// when a file is wanted, hands RunCommand a callback that works the opened dialog, then reads the
// simulation, the remembered settings and the messages collected in boxes. Values confirmed with
// OK come back at the next opening, so the order of commands inside one test matters. Commands
// that are refused or cancelled are bracketed by StartBarrier before and ExpectBarrierUntouched
// after.
class PotentialSourcesTest : public AppFixture
{
protected:
    // Clicks near the top left corner instead of the default centre: a check or radio button can
    // ignore a click to the right of its label.
    static void Click(CDialog& dialog, int id)
    {
        QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The id must name a line edit; for another kind of control the cast gives null and the call
    // fails.
    static void SetText(CDialog& dialog, int id, const QString& text)
    {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(text);
    }

    // A running simulation to check that a refused or cancelled command leaves it alone.
    void StartBarrier()
    {
        view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
        app->OnIdle(0);
    }
    // Holds only after StartBarrier and while the remembered File step and Drawn count are still
    // 7.3e-07 and 300. A test that has confirmed other values in those dialogs cannot use it
    // afterwards. Point 250 of 500 lies in the middle of the box, inside the barrier.
    void ExpectBarrierUntouched()
    {
        const CSimulation& s = Simulation();
        EXPECT_EQ(s.Points(), 500);
        EXPECT_EQ(view->RunControl().m_bRunning, 1);
        EXPECT_EQ(s.Potential()[250], 0.8 * kEnergyUnit);
        EXPECT_EQ(view->Remembered().For(PresetKind::File).timeStep, 7.3e-07);
        EXPECT_EQ(view->Remembered().For(PresetKind::Drawn).points, 300);
    }

    // Alternates 0.5 and -0.25 and ends a line after each seventh value. A separator follows the
    // last number too, so a tail starts a token of its own: Numbers(299) + "1.5" holds 300 values.
    std::string Numbers(int count, const std::string& tail = "")
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i % 2 == 0 ? "0.5" : "-0.25") + std::string(i % 7 == 6 ? "\n" : " ");
        return text + tail;
    }
};

// The count and the boundary code are set before Create, because the controls are expected to show
// them as soon as they exist: 300 in the edit field, and code 1 as the checked IDC_BORNA_PAD.
TEST_F(PotentialSourcesTest, DrawingDialogPlacesThePadInsideItsFrame)
{
    CDialoddowpot dialog;
    dialog.m_nJ = 300;
    dialog.m_nBoundary = 1;
    dialog.Create();
    EXPECT_EQ(dialog.windowTitle(), "Dowolny potencjal");
    const QRect frameRect = dialog.GetDlgItem(IDC_PAD_FRAME)->geometry();
    // The margins inside the frame are 3 pixels left, right and below but 9 above: the height
    // shrinks by 12 = 9 + 3.
    EXPECT_EQ(dialog.m_wndRys->geometry(),
              QRect(frameRect.left() + 3, frameRect.top() + 9, frameRect.width() - 6,
                    frameRect.height() - 12));
    EXPECT_TRUE(dialog.m_wndRys->isVisible());
    // One column of the curve belongs to each pixel of the widget's width, so mouse x positions
    // can be used directly as indices into Columns().
    EXPECT_EQ(dialog.m_wndRys->PadWidth(), dialog.m_wndRys->width());
    EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BORNA_PAD));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_STALE));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_J))->text(), "300");

    // The legend takes the size of its bitmap.
    QLabel* legend = nullptr;
    // The legend is recognised by its picture: text labels have a null pixmap.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            legend = label;
    }
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->size(), QSize(118, 138));
    // Background first, then one sample from each coloured mark. The red, green and blue are the
    // values of kMeanEnergyColor, kDrawnCurveColor and kZeroEnergyColor, so the legend agrees with
    // what is plotted.
    EXPECT_EQ(legend->pixmap().toImage().pixel(0, 0), qRgb(192, 192, 192));
    EXPECT_EQ(legend->pixmap().toImage().pixel(13, 11), qRgb(255, 0, 0));
    EXPECT_EQ(legend->pixmap().toImage().pixel(13, 56), qRgb(0, 255, 0));
    EXPECT_EQ(legend->pixmap().toImage().pixel(13, 105), qRgb(0, 0, 255));

    Click(dialog, IDC_POMOC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "J-ilość przedziałów na które zostało podzielone pudełko");
    EXPECT_EQ(boxes[0].caption, "Pomoc");
    // The member follows the click at once, without waiting for OK.
    Click(dialog, IDC_STALE);
    EXPECT_EQ(dialog.m_nBoundary, 0);
}

// A press on the dialog's background sends the following moves and the release to the
// dialog. The release that lands on the pad ends the stroke, as one that began there would;
// a later stroke that enters the pad does not join the old release point.
TEST_F(PotentialSourcesTest, AReleaseOverThePadEndsAStrokeBegunBesideIt)
{
    CDialoddowpot dialog;
    dialog.m_nJ = 300;
    dialog.m_nBoundary = 1;
    dialog.Create();
    CWndRys& pad = *dialog.m_wndRys;
    const QPoint padOrigin = pad.geometry().topLeft();
    // The row of an untouched curve, two rows above the middle of the pad. For a pad 200 rows high
    // that is row 98.
    const int flat = pad.PadHeight() / 2 - 2;
    // Builds the event as Qt would: a move carries no button of its own, only the held ones, and a
    // release no longer lists the released button as held. Positions are in dialog coordinates,
    // and the event goes to the dialog even when the point lies over the pad, as it does while the
    // dialog holds the mouse.
    const auto send = [&](QEvent::Type type, QPoint inDialog, bool held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, inDialog, inDialog, dialog.mapToGlobal(inDialog), button,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &event);
    };
    const QPoint background(pad.geometry().right() + 20, pad.geometry().bottom() + 5);
    // Without this check a changed layout could put a control under the point, and the press would
    // no longer stand for one on the bare background.
    ASSERT_EQ(dialog.childAt(background), nullptr) << "a point of the dialog itself";

    send(QEvent::MouseButtonPress, background, true);
    // Adding the pad's origin turns a pad position into a dialog one: this is column 100, row 20
    // of the pad.
    send(QEvent::MouseMove, padOrigin + QPoint(100, 20), true);
    send(QEvent::MouseButtonRelease, padOrigin + QPoint(100, 20), false);
    EXPECT_FALSE(pad.IsDrawing());
    send(QEvent::MouseMove, background, false);  // leaves quickly

    send(QEvent::MouseButtonPress, background, true);
    send(QEvent::MouseMove, padOrigin + QPoint(40, 30), true);
    // Only the two touched columns may differ from the flat curve. Had the second stroke been
    // joined to the old release point, columns 41 to 99 would hold rows between 30 and 20.
    for (int c = 0; c < pad.PadWidth(); ++c) {
        const int expected = c == 100 ? 20 : c == 40 ? 30 : flat;
        ASSERT_EQ(pad.Columns()[c], expected) << "column " << c;
    }
}

// Confirms the dialog without drawing and checks the whole set-up that follows from its defaults:
// 300 points, periodic ends and the small constant potential of the flat curve.
TEST_F(PotentialSourcesTest, UntouchedPadStartsOnTheFlatCurve)
{
    int padHeight = 0;
    EXPECT_EQ(RunCommand(ID_PLIK_DOWOLNY,
                  [&](CDialog& dialog) {
                      EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_J))->text(), "300");
                      EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BORNA_PAD));
                      // Read while the dialog is open; the expected potential below is computed
                      // from it after the dialog has closed.
                      padHeight = dynamic_cast<CDialoddowpot&>(dialog).m_wndRys->PadHeight();
                      Click(dialog, IDOK);
                  }),
              1);
    const CSimulation& s = Simulation();
    ASSERT_EQ(s.Points(), 300);
    EXPECT_EQ(s.Boundary(), BoundaryPeriodic);
    // The step factor is twice the time step, so 2.74e-06 / 4 = 6.85e-07 stands for a step of
    // 3.425e-07.
    EXPECT_EQ(LeapfrogOf(s).StepFactor(), 2.74e-06 / (20.0 / 5.0));
    // The spacing divides the box by J and not by J - 1, here and for potentials read from files.
    EXPECT_EQ(s.Dx(), 1.0 / 300);
    // Two rows above zero, with a quarter of the height per energy unit. The quarter is an integer
    // division: 200 or 203 rows both give 50 rows per unit, hence 0.04 units.
    const double flat = 2.0 / (padHeight / 4) * kEnergyUnit;
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(s.Potential()[i], flat) << i;
    EXPECT_EQ(Run().m_bRunning, 1);
    // the packet starts at a quarter of the box: point 75 of 300
    EXPECT_EQ(LeapfrogOf(s).Previous()[75].re, std::cos(566.0 * (75 * (1.0 / 300))));
}

// The pad's red line marks the packet's mean energy as set under "Paczka falowa...": a curve
// drawn along it is sampled as that energy; at 1 it is the original line; beyond the pad's
// range there is none.
TEST_F(PotentialSourcesTest, PadEnergyLineFollowsThePacketsEnergy)
{
    for (const double energy : {1.0, 2.0, 0.5, 1.7, 2.5}) {
        // Must be set before the command, since the pad takes its line from the remembered energy
        // when the dialog opens.
        Remembered().m_dPacketEnergy = energy;
        RunCommand(ID_PLIK_DOWOLNY, [&](CDialog& dialog) {
            CWndRys& pad = *dynamic_cast<CDialoddowpot&>(dialog).m_wndRys;
            const int height = pad.PadHeight();
            const int row = pad.EnergyLineRow();
            // Grabbed before anything is drawn, because the stroke below runs along the very row
            // whose red pixels are counted.
            const QImage shown = pad.grab().toImage();
            int redRows = 0;
            for (int y = 0; y < height; ++y)
                redRows += shown.pixel(pad.PadWidth() / 2, y) == kMeanEnergyColor ? 1 : 0;
            if (energy == 1.0) {
                EXPECT_EQ(row, height / 4);
            }
            // The top of the pad lies at 2 units, and one row of slack is allowed for rounding.
            // With 200 rows the limit is 2.02, so 2.0 must still show a line while 2.5 must give
            // row -1 and no red pixel.
            if (energy > 2.0 + 1.0 / (height / 4)) {
                EXPECT_EQ(row, -1) << energy;
                EXPECT_EQ(redRows, 0) << energy;
            } else {
                ASSERT_GE(row, 0) << energy;
                EXPECT_EQ(shown.pixel(pad.PadWidth() / 2, row), kMeanEnergyColor) << energy;
                EXPECT_EQ(redRows, 1) << energy;
                pad.OnLButtonDown(QPoint(0, row));
                // A single move across the full width is enough: the pad fills the columns between
                // two positions of a stroke.
                pad.OnMouseMove(true, QPoint(pad.PadWidth() - 1, row));
                pad.OnLButtonUp(QPoint(pad.PadWidth() - 1, row));
                // Half a row; the original line for 1 may lie a row off the sampling's own.
                const double rows = energy == 1.0 ? 1.5 : 0.5;
                // Point 150 of 300 samples the middle of the pad, in energy units. With 200 rows,
                // half a row is 0.01 units and one and a half rows are 0.03.
                EXPECT_NEAR(pad.SamplePotential(150, 300), energy, rows / (height / 4) + 1e-12)
                    << energy;
            }
            Click(dialog, IDCANCEL);
        });
    }
}

// Draws a level line at one energy unit, changes J and the boundary, and expects the grid to be
// built from all three. No release is sent before OK, so an unfinished stroke counts as drawn.
TEST_F(PotentialSourcesTest, DrawnCurveIsSampledAfterTheDialogClosed)
{
    std::vector<int> columns;
    RunCommand(ID_PLIK_DOWOLNY, [&](CDialog& dialog) {
        CWndRys& pad = *dynamic_cast<CDialoddowpot&>(dialog).m_wndRys;
        pad.OnLButtonDown(QPoint(0, pad.PadHeight() / 4));  // the red line: one energy unit
        pad.OnMouseMove(true, QPoint(pad.PadWidth() - 1, pad.PadHeight() / 4));
        // Changing J after drawing does not disturb the curve: the pad keeps one row per pixel
        // column, and the grid points are sampled from those columns on set-up.
        SetText(dialog, IDC_J, "1000");
        Click(dialog, IDC_STALE);
        Click(dialog, IDOK);
        columns = pad.Columns();
    });
    const CSimulation& s = Simulation();
    ASSERT_EQ(s.Points(), 1000);
    EXPECT_EQ(s.Boundary(), BoundaryFixed);
    // The halved value is 2.25e-07, a time step of 1.125e-07.
    EXPECT_EQ(LeapfrogOf(s).StepFactor(), 4.5e-07 / (20.0 / 10.0));  // the 1000 row, fixed ends
    // The curve is quantised to whole rows, so the potential is compared within 5 percent of a
    // unit and not exactly.
    EXPECT_NEAR(s.Potential()[500], kEnergyUnit, 0.05 * kEnergyUnit);
    EXPECT_EQ(Remembered().For(PresetKind::Drawn).points, 1000);
    EXPECT_EQ(Remembered().For(PresetKind::Drawn).boundary, BoundaryFixed);

    // The next opening starts flat again but remembers J and the boundary code.
    RunCommand(ID_PLIK_DOWOLNY, [&](CDialog& dialog) {
        const CWndRys& pad = *dynamic_cast<CDialoddowpot&>(dialog).m_wndRys;
        // Each opening gets a fresh pad; only J and the boundary outlive the dialog.
        EXPECT_EQ(pad.Columns(), std::vector<int>(pad.PadWidth(), pad.PadHeight() / 2 - 2));
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_J))->text(), "1000");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_STALE));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(s.Points(), 1000) << "Cancel changes nothing";
}

// Uses the first value above the range, 5001. The refusal has to leave the dialog open with the
// stroke intact, and the simulation behind it running as before.
TEST_F(PotentialSourcesTest, DrawingDialogRefusesABadJAndKeepsTheDrawing)
{
    StartBarrier();
    RunCommand(ID_PLIK_DOWOLNY, [&](CDialog& dialog) {
        CWndRys& pad = *dynamic_cast<CDialoddowpot&>(dialog).m_wndRys;
        pad.OnLButtonDown(QPoint(5, 5));
        SetText(dialog, IDC_J, "5001");
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        // A press alone already draws: it sets the column under the pointer to the pointer's row.
        EXPECT_EQ(pad.Columns()[5], 5);
        // The refused OK left the dialog open, so it has to be closed here for the command to end.
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer between 300 and 5000.");
    ExpectBarrierUntouched();
}

// One file content with its expected outcome. The messages are compared by number and in order.
struct FileCase
{
    const char* name;
    std::string content;
    std::vector<std::pair<const char*, MessageIcon>> messages;  // text, icon
    int points;  // the grid after OK in the parameters dialog; 0: the dialog never opens
};

// Counting stops at the first token that is no number, and what was read before it decides:
// "koniec" after 500 values still gives a grid of 500, while after 250 it is refused although 100
// more numbers follow.
TEST_F(PotentialSourcesTest, FileCommandReadsCountsAndAsks)
{
    const std::pair<const char*, MessageIcon> countMessage{"Należy wprowadzic przynajmniej 300 liczb",
                                                           MessageIcon::Error};
    const std::pair<const char*, MessageIcon> capMessage{"Maksymalnie mozna wprowadzic 100000 liczb",
                                                         MessageIcon::Information};
    // The order matters. The two largest files come last because the smaller step confirmed for
    // them is remembered, and ExpectBarrierUntouched in a later refused case would then miss its
    // 7.3e-07. The cap message appears at exactly 100000 values as well as beyond.
    const std::vector<FileCase> cases = {
        {"empty", "", {countMessage}, 0},
        {"whitespace", " \n\t\r\n", {countMessage}, 0},
        {"299", Numbers(299), {countMessage}, 0},
        {"300 without a line end", Numbers(299) + "1.5", {}, 300},
        {"word after 500", Numbers(500, "koniec 1 2 3"), {}, 500},
        {"word after 250", Numbers(250, "koniec") + Numbers(100), {countMessage}, 0},
        {"decimal comma", "0,5 0,5\n" + Numbers(400), {countMessage}, 0},
        {"100000", Numbers(100000), {capMessage}, 100000},
        {"100001", Numbers(100001), {capMessage}, 100000},
    };
    for (const FileCase& c : cases) {
        // Restarted for each case, since an accepted file replaces the barrier.
        StartBarrier();
        boxes.clear();
        answer = QString::fromStdString(directory.Write("case.pot", c.content));
        // Gives the number of dialogs opened. When the reader refuses the file the callback does
        // not run and the result is 0.
        const int opened = RunCommand(ID_PLIK_OTWORZ, [](CDialog& dialog) { Click(dialog, IDOK); });
        // Beyond about 585 values the original time step would be unstable: the dialog
        // proposes a stable one instead, so that OK asks nothing; the reader's own messages
        // follow.
        const auto question = std::find_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
            return box.buttons == MessageButtons::YesNo;
        });
        EXPECT_FALSE(question != boxes.end()) << c.name;
        // A question is already reported as a failure above; removing it keeps the comparison of
        // the reader's own messages meaningful.
        if (question != boxes.end())
            boxes.erase(question);
        // Has to be an ASSERT: the loop below indexes c.messages by the positions in boxes.
        ASSERT_EQ(boxes.size(), c.messages.size()) << c.name;
        for (std::size_t n = 0; n < boxes.size(); ++n) {
            EXPECT_EQ(boxes[n].text.toStdString(), c.messages[n].first) << c.name;
            EXPECT_EQ(boxes[n].icon, c.messages[n].second) << c.name;
            EXPECT_EQ(boxes[n].caption, c.messages[n].second == MessageIcon::Error ? "Blad" : "Ostrzezenie");
            EXPECT_EQ(boxes[n].owner, view);
        }
        if (c.points == 0) {
            EXPECT_EQ(opened, 0) << c.name;
            ExpectBarrierUntouched();
        } else {
            EXPECT_EQ(opened, 1) << c.name;
            EXPECT_EQ(Simulation().Points(), c.points) << c.name;
        }
    }
    EXPECT_EQ(dialogs[0].filter.toStdString(), "Pliki z potencjałem (*.pot);;Wszystkie pliki (*)");
    EXPECT_FALSE(dialogs[0].mustExist) << "a name that names no file reaches the reader";
}

// The file dialog of "Otworz..." takes a typed name that names no file; the document's
// own "Open" takes only existing files.
TEST_F(PotentialSourcesTest, FileDialogAcceptsANameThatNamesNoFile)
{
    // Only the path is formed; nothing is written there.
    const QString missing = QString::fromStdString((directory.Path() / "typed.pot").string());
    // The last argument drops the demand for an existing file. The request further down leaves it
    // out and gets ExistingFile.
    QFileDialog* dialog = CreateFileDialog({FileDialogRequest::Kind::Open, QString(),
                                            "Pliki z potencjałem (*.pot)", QString(), false});
    // Qt's own dialog is needed here, as a native one would not be driven by selectFile and accept
    // without a user.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->selectFile(missing);
    // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so the file dialog's own check of the typed name still runs.
    static_cast<QDialog*>(dialog)->accept();  // the Open button
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{missing});
    delete dialog;

    QFileDialog* document = CreateFileDialog({FileDialogRequest::Kind::Open, "Open", "All Files (*)", QString()});
    EXPECT_EQ(document->fileMode(), QFileDialog::ExistingFile);
    delete document;
}

// Covers a missing name, a directory and, where the system has it, a file that opens but cannot be
// read. All of them end in the same single message, and the parameters dialog must not open.
TEST_F(PotentialSourcesTest, FilesThatCannotBeOpenedLeaveTheRunAlone)
{
    std::vector<std::string> paths = {(directory.Path() / "missing.pot").string(),
                                      directory.Path().string()};
    // A file that opens but fails to read: /proc/self/mem gives EIO at address 0.
    if (std::filesystem::is_regular_file("/proc/self/mem"))
        paths.push_back("/proc/self/mem");
    for (const std::string& path : paths) {
        StartBarrier();
        boxes.clear();
        answer = QString::fromStdString(path);
        EXPECT_EQ(RunCommand(ID_PLIK_OTWORZ, [](CDialog&) {}), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Blad przy otwarciu pliku");
        EXPECT_EQ(boxes[0].caption, "Blad");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
        ExpectBarrierUntouched();
    }
}

TEST_F(PotentialSourcesTest, CancelInEitherDialogChangesNothing)
{
    StartBarrier();
    // An empty answer stands for a cancelled file dialog.
    answer.clear();
    EXPECT_EQ(RunCommand(ID_PLIK_OTWORZ, [](CDialog&) {}), 0);
    EXPECT_TRUE(boxes.empty());
    ExpectBarrierUntouched();

    answer = QString::fromStdString(directory.Write("good.pot", Numbers(400)));
    // The result 1 shows that the file was read and the second dialog did open before it was
    // cancelled.
    EXPECT_EQ(RunCommand(ID_PLIK_OTWORZ, [](CDialog& dialog) { Click(dialog, IDCANCEL); }), 1);
    ExpectBarrierUntouched();
}

TEST_F(PotentialSourcesTest, ParametersDialogSetsUpTheFilePotential)
{
    // The two leading values are unlike the rest, so the potential checks below can tell the first
    // points apart; 2 + 398 gives the 400 points.
    answer = QString::fromStdString(directory.Write("good.pot", "1.0 0.0 " + Numbers(398)));
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_STEP))->text(), "7.3e-07");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_START))->text(), "0.25");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_STALE));
        SetText(dialog, IDC_STEP, "5e-07");
        SetText(dialog, IDC_START, "0.4");
        Click(dialog, IDC_BORNA);
        Click(dialog, IDOK);
    });
    const CSimulation& s = Simulation();
    ASSERT_EQ(s.Points(), 400);
    EXPECT_EQ(s.Last(), 399);
    EXPECT_EQ(s.Dx(), 1.0 / 400);
    // The factor is twice the step typed into the dialog.
    EXPECT_EQ(LeapfrogOf(s).StepFactor(), 2.0 * 5e-07);
    EXPECT_EQ(s.Boundary(), BoundaryPeriodic);
    // A file holds energies in units: 1.0 becomes 320356 in the simulation.
    EXPECT_EQ(s.Potential()[0], 320356.0);
    EXPECT_EQ(s.Potential()[1], 0.0);
    // 0.4 of 400 points is point 160. Previous() still holds the starting state here, where the
    // density at the packet's centre is 1.
    const Amplitude peak = LeapfrogOf(s).Previous()[160];
    EXPECT_NEAR(peak.re * peak.re + peak.im * peak.im, 1.0, 1e-12) << "the packet peaks at 0.4";
    EXPECT_EQ(Run().m_bRunning, 1);
    EXPECT_EQ(Remembered().For(PresetKind::File).timeStep, 5e-07);
    EXPECT_EQ(Remembered().For(PresetKind::File).start, 0.4);
    EXPECT_EQ(Remembered().For(PresetKind::File).boundary, BoundaryPeriodic);

    // The next file opens the parameters dialog with the values just confirmed.
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_STEP))->text(), "5e-07");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_START))->text(), "0.4");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BORNA));
        Click(dialog, IDCANCEL);
    });
}

// A file on which the proposed step would diverge is offered a stable one, as the presets
// are: the square well of docs/ (2000 values, bound 6.25e-08) gets 5e-08 instead of 7.3e-07;
// a small file keeps the original's 7.3e-07.
TEST_F(PotentialSourcesTest, TheParametersDialogProposesAStableStep)
{
    // The small file must come first: a confirmed step is remembered, so after the large one the
    // 400 values would be offered 5e-08 too.
    for (const auto& [content, proposed] :
         {std::pair{Numbers(400), "7.3e-07"}, std::pair{Numbers(2000), "5e-08"}}) {
        answer = QString::fromStdString(directory.Write("file.pot", content));
        // The copy named expected is there because a structured binding could not be captured by a
        // lambda before C++20.
        RunCommand(ID_PLIK_OTWORZ, [&, expected = proposed](CDialog& dialog) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_STEP))->text(), expected);
            Click(dialog, IDOK);
        });
        EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
            return box.buttons == MessageButtons::YesNo;
        })) << "no question: the step proposed is stable";
        EXPECT_FALSE(Simulation().Warnings().unstable);
    }
}

// A step of 1 is far beyond any stable one for this grid, so the state overflows within a few idle
// calls. The program has to keep running, report and draw that state, and recover with the next
// set-up.
TEST_F(PotentialSourcesTest, UnstableTimeStepIsAcceptedAndDiverges)
{
    answer = QString::fromStdString(directory.Write("good.pot", Numbers(300)));
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        SetText(dialog, IDC_STEP, "1");
        Click(dialog, IDOK);
    });
    for (long count = 0; count < 30; ++count)
        EXPECT_TRUE(app->OnIdle(count));
    EXPECT_TRUE(Simulation().HasDiverged());
    // The result is shown in a message box, which makes it the last entry of boxes.
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_WYNIK));
    EXPECT_TRUE(boxes.back().text.contains("nan") || boxes.back().text.contains("inf"))
        << boxes.back().text.toStdString();
    // The diverged state is still drawn: infinite and NaN values end up at the top.
    const QImage frameImage = view->BackBuffer();
    // Reads the buffer as 32-bit pixels, so the size in bytes divided by 4 is their number. Black
    // is the density's colour.
    EXPECT_GT(std::count(reinterpret_cast<const QRgb*>(frameImage.constBits()),
                         reinterpret_cast<const QRgb*>(frameImage.constBits()) + frameImage.sizeInBytes() / 4,
                         qRgb(0, 0, 0)),
              0);

    // A new set-up recovers.
    RunCommand(ID_PLIK_BARIERA, [](CDialog& dialog) { Click(dialog, IDOK); });
    EXPECT_FALSE(Simulation().HasDiverged());
    // Some further steps show that no infinite or NaN value of the old state has survived in the
    // new one.
    for (long count = 0; count < 10; ++count)
        app->OnIdle(count);
    EXPECT_FALSE(Simulation().HasDiverged());
}

// Under a locale with a decimal comma the dialogs still read and show the point.
TEST_F(PotentialSourcesTest, DialogsUseThePointUnderAPolishLocale)
{
    // With a null argument setlocale only asks. The name is copied into a string because the
    // following calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pl_PL.UTF-8"), nullptr) << "scripts/install-deps.sh makes it";
    // Two settings are involved: setlocale governs the C library's number conversions, the QLocale
    // default governs Qt's.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    answer = QString::fromStdString(directory.Write("good.pot", Numbers(300)));
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_STEP))->text(), "7.3e-07");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_START))->text(), "0.25");
        SetText(dialog, IDC_START, "0,5.");
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible()) << "a comma beside a point is no number";
        SetText(dialog, IDC_START, "0,5");  // a Polish user's decimal comma
        Click(dialog, IDOK);
    });
    // Both locales belong to the whole process, so they are put back before the remaining checks
    // and do not leak into the tests that follow.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(Remembered().For(PresetKind::File).start, 0.5);
    // One message only: "0,5." was refused and "0,5" was then accepted as 0.5.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter a number.");
}

// The name has spaces, Polish letters and a dash outside ASCII, and must survive the way through
// UTF-8 and QString to the file system. With 320 values the reader has nothing to report, so an
// empty boxes means the file was found and read.
TEST_F(PotentialSourcesTest, FileNamesWithSpacesAndNonAsciiCharacters)
{
    answer = QString::fromStdString(directory.Write("studnia potencjału — żółw.pot", Numbers(320)));
    EXPECT_EQ(RunCommand(ID_PLIK_OTWORZ, [](CDialog& dialog) { Click(dialog, IDOK); }), 1);
    EXPECT_EQ(Simulation().Points(), 320);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
