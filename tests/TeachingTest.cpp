// SPDX-License-Identifier: GPL-3.0-or-later
// The window's teaching commands: the status line, the pace, the single step, the packet and
// absorbing-edge options, and saving the picture.

#include "AppFixture.h"
#include "LevelLines.h"
#include "SimulationTestSupport.h"

#include "resources/Resource.h"
#include "framework/FrameworkIds.h"
#include "framework/IdleLoop.h"
#include "framework/StatusBar.h"
#include "resources/MainFrameResources.h"
#include "sim/Observables.h"
#include "sim/StabilityBound.h"
#include "sim/StepLoop.h"
#include "plot/PlotScene.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

class TeachingTest : public AppFixture
{
protected:
    static void SetText(CDialog& dialog, int id, const QString& text)
    {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(text);
    }
    static void Click(CDialog& dialog, int id)
    {
        QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The status line on, whatever an earlier test left in the settings.
    void ShowStatusLine()
    {
        if (!frame->IsControlBarVisible(ID_VIEW_STATUS_BAR)) {
            EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_STATUS_BAR));
        }
        ASSERT_TRUE(frame->IsControlBarVisible(ID_VIEW_STATUS_BAR));
    }

    // tavon-batch with the arguments; its standard output.
    static QByteArray Batch(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(TAVON_BATCH_PATH), arguments);
        process.waitForFinished(120000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    // The current wave function as tavon-batch's CSV would hold it, row by row.
    std::vector<std::pair<double, double>> Psi()
    {
        std::vector<std::pair<double, double>> psi;
        for (int i = 0; i < Simulation().Points(); ++i)
            psi.emplace_back(Simulation().Psi()[i].re, Simulation().Psi()[i].im);
        return psi;
    }

    static std::vector<std::pair<double, double>> PsiFromCsv(const QByteArray& csv)
    {
        std::vector<std::pair<double, double>> psi;
        std::istringstream rows(csv.toStdString());
        std::string line;
        std::getline(rows, line);
        while (std::getline(rows, line)) {
            std::istringstream cells(line);
            std::string cell[4];
            for (std::string& c : cell)
                std::getline(cells, c, ',');
            psi.emplace_back(std::stod(cell[2]), std::stod(cell[3]));
        }
        return psi;
    }
};

TEST_F(TeachingTest, StatusLineIsOffAtFirstAndShowsTheObservables)
{
    EXPECT_FALSE(frame->IsControlBarVisible(ID_VIEW_STATUS_BAR)) << "off at the first start";
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(frame->IsControlBarVisible(ID_VIEW_STATUS_BAR));
    Run().m_bRunning = 0;
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_KROK));
    const Observables now = ComputeObservables(Simulation());
    EXPECT_EQ(frame->StatusBar()->Text(),
              FormatStatusLine(now, view->StartTotal(), view->Warnings()));
    const QString text = frame->StatusBar()->Text();
    EXPECT_TRUE(text.startsWith("t = ")) << text.toStdString();
    // Ten steps from the leapfrog's first state, psi(dt): the state at t = 11 dt.
    EXPECT_TRUE(text.contains("krok 11 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("UWAGA: siatka za rzadka dla paczki (k dx = 1.13)")) << text.toStdString();
    EXPECT_FALSE(text.contains("stabilnosci")) << "the default barrier is stable";

    // The choice is remembered for the next start.
    EXPECT_EQ(app->GetProfileInt("Settings", "StatusBar", 0), 1);
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_EQ(app->GetProfileInt("Settings", "StatusBar", 1), 0);
}

TEST(StatusLineTest, NamesTheValuesAndTheWarnings)
{
    Observables o;
    o.step = 1200;
    o.time = 0.000876;
    o.pLeft = 0.694;
    o.pRight = 0.306;
    o.total = 221.5;
    o.meanX = 0.41234;
    o.energy = 0.898022;
    EXPECT_EQ(FormatStatusLine(o, 443.0, {}),
              "t = 0.000876   krok 1200   lewa 69.4 %   prawa 30.6 %   suma 0.5   <x> = 0.4123   "
              "<E> = 0.89802");
    EXPECT_EQ(FormatStatusLine(o, 443.0, {true, false, 0.2}).section("UWAGA: ", 1),
              "krok czasowy powyzej granicy stabilnosci");
    EXPECT_EQ(FormatStatusLine(o, 443.0, {true, true, 0.6}).section("UWAGA: ", 1),
              "obliczenia rozbiezne; siatka za rzadka dla paczki (k dx = 0.6)");

    // Once the layers hold all but 1e-4 of the start, shares and means of the rest say
    // nothing: the line says the packet has left, with T and R where they are measured.
    o.total = 443.0e-4;
    EXPECT_TRUE(FormatStatusLine(o, 443.0, {}).contains("lewa 69.4 %")) << "at the threshold";
    o.total = 443.0e-4 * 0.99;
    o.scattering = true;
    o.transmitted = 0.9123;
    o.reflected = 0.0876;
    EXPECT_EQ(FormatStatusLine(o, 443.0, {}),
              "t = 0.000876   krok 1200   suma 9.9e-05   paczka opuscila pudelko   T = 91.2 %   "
              "R = 8.8 %");
    o.scattering = false;
    EXPECT_EQ(FormatStatusLine(o, 443.0, {}),
              "t = 0.000876   krok 1200   suma 9.9e-05   paczka opuscila pudelko");
}

// A run whose layers took the packet: the window's line says so, with T and R that add up.
TEST_F(TeachingTest, StatusLineSaysWhenThePacketHasLeft)
{
    ShowStatusLine();
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    const double start = ComputeObservables(Simulation()).total;
    for (int chunk = 0; chunk < 400 && ComputeObservables(Simulation()).total >= 1e-4 * start; ++chunk)
        RunSteps(Simulation(), 1000);
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_KROK));
    const Observables o = ComputeObservables(Simulation());
    ASSERT_LT(o.total, 1e-4 * start);
    const QString text = frame->StatusBar()->Text();
    EXPECT_TRUE(text.contains("paczka opuscila pudelko")) << text.toStdString();
    EXPECT_FALSE(text.contains("lewa")) << text.toStdString();
    const QRegularExpressionMatch shares =
        QRegularExpression(QStringLiteral("T = ([0-9.]+) %   R = ([0-9.]+) %")).match(text);
    ASSERT_TRUE(shares.hasMatch()) << text.toStdString();
    EXPECT_NEAR(shares.captured(1).toDouble(), 100.0 * o.transmitted, 0.051);
    EXPECT_NEAR(shares.captured(1).toDouble() + shares.captured(2).toDouble(), 100.0, 0.11);
}

// The line never holds the window wide: fields that do not fit are dropped from the right,
// the warning stays, the whole text is the tool tip; and once a fast run pauses, the line
// catches up with the state on screen.
TEST_F(TeachingTest, StatusLineFitsTheWindowAndCatchesUp)
{
    ShowStatusLine();
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    CStatusBar* bar = frame->StatusBar();
    for (const int width : {960, 640, 420}) {
        frame->resize(width, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->width(), width);
        const QString shown = bar->ShownText();
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width()) << width;
        EXPECT_TRUE(shown.startsWith("t = ")) << shown.toStdString();
        if (width >= 640) {
            EXPECT_TRUE(shown.endsWith("UWAGA: siatka za rzadka dla paczki (k dx = 1.13)"))
                << width << ": " << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.contains("   …   UWAGA: siatka")) << shown.toStdString();
        }
        EXPECT_EQ(bar->findChild<QLabel*>()->toolTip(), bar->Text());
    }
    EXPECT_TRUE(bar->ShownText().contains("…"));
    EXPECT_LT(frame->minimumSizeHint().width(), 420);

    // Frames drawn faster than the line refreshes, then a pause as a dialog makes it.
    Run().m_nStepsPerFrame = 10;
    for (int frameNumber = 0; frameNumber < 5; ++frameNumber)
        view->IdleTick();
    Run().m_bRunning = 0;
    QTest::qWait(250);
    EXPECT_EQ(bar->Text(), FormatStatusLine(ComputeObservables(Simulation()), view->StartTotal(),
                                            view->Warnings()));
    EXPECT_TRUE(bar->Text().contains("krok 51 ")) << bar->Text().toStdString();  // t = 51 dt
}

// A stationary start has no packet for the grid to resolve: no coarse-grid warning, as in
// tavon-batch; the packet on the same grid still gets it.
TEST_F(TeachingTest, StationaryStartIsNoCoarseGrid)
{
    for (const bool stationary : {true, false}) {
        Remembered().m_initial = stationary ? InitialState{InitialState::Kind::State, 2, 1}
                                            : InitialState{};
        view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 300, 10.0, BoundaryFixed));
        ASSERT_GT(Simulation().Warnings().kdx, SetUpWarnings::kCoarseGrid) << "a coarse grid";
        EXPECT_EQ(view->Warnings().kdx > SetUpWarnings::kCoarseGrid, !stationary) << stationary;
    }
}

// Krok: exactly one redraw interval, drawn at once; only while stopped.
TEST_F(TeachingTest, KrokAdvancesOneRedrawIntervalWhileStopped)
{
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_KROK)) << "nothing to step";
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_KROK)) << "disabled while running";
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    Run().m_nStepsPerFrame = 7;
    CSimulation twin;
    twin.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    twin.Advance(7);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_K, Qt::ControlModifier);  // Ctrl+K
    EXPECT_EQ(Simulation().StepCount(), 7);
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(Simulation().Psi()[i].re, twin.Psi()[i].re) << i;
        ASSERT_EQ(Simulation().Psi()[i].im, twin.Psi()[i].im) << i;
    }
    QImage expected(view->BackBuffer().size(), QImage::Format_RGB32);
    DrawPlotScene(expected, view->Geometry(), twin);
    EXPECT_EQ(view->BackBuffer(), expected) << "the frame is drawn";
    EXPECT_EQ(Run().m_bRunning, 0) << "and the run stays stopped";
}

// "Metoda obliczen": the next set-ups run the chosen scheme, as tavon-batch's --method does;
// the status line names it, the choice is remembered, and the leapfrog's line stays as it was.
TEST_F(TeachingTest, MethodDialogRunsTheNextSetUpsWithTheChosenScheme)
{
    RunCommand(ID_OPCJE_METODA, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(MethodButtonId(0))) << "the leapfrog first";
        Click(dialog, MethodButtonId(1));
        Click(dialog, IDOK);
    });
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    EXPECT_EQ(Simulation().Propagator().Name(), "split-operator");
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 300;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const auto expected = PsiFromCsv(Batch({"--potential", "barrier", "--method", "split-operator",
                                            "--steps", "300", "--csv", "-"}));
    EXPECT_EQ(Psi(), expected);
    ShowStatusLine();
    view->UpdateStatusLine(true);
    EXPECT_TRUE(frame->StatusBar()->Text().startsWith("Rozszczepienie operatora (FFT)   "))
        << frame->StatusBar()->Text().toStdString();
    EXPECT_EQ(CWinApp::Current()->GetProfileInt(kSettingsSection, kMethodEntry, 0), 1);

    RunCommand(ID_OPCJE_METODA, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(MethodButtonId(1)));
        Click(dialog, MethodButtonId(0));
        Click(dialog, IDOK);
    });
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    EXPECT_EQ(Simulation().Propagator().Name(), "leapfrog");
    view->UpdateStatusLine(true);
    EXPECT_TRUE(frame->StatusBar()->Text().startsWith("t = ")) << frame->StatusBar()->Text().toStdString();
}

// "Stan poczatkowy": the next set-ups start from the chosen stationary state or superposition,
// as tavon-batch's --initial does; a state the grid lacks leaves the packet and says so.
TEST_F(TeachingTest, InitialStateDialogStartsTheNextSetUpsAsTavonBatch)
{
    RunCommand(ID_OPCJE_STAN, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_START_PACKET));
        Click(dialog, IDC_START_SUPERPOSITION);
        SetText(dialog, IDC_SUPERPOSITION_N, "1");
        SetText(dialog, IDC_SUPERPOSITION_M, "1");
        Click(dialog, IDOK);  // refused: the same state twice
        EXPECT_TRUE(dialog.isVisible());
        SetText(dialog, IDC_SUPERPOSITION_M, "3");
        Click(dialog, IDOK);
    });
    ASSERT_EQ(boxes.size(), 1u) << "the message of the refused superposition";
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 1000, 10.0, BoundaryFixed));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 300;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const auto expected = PsiFromCsv(Batch({"--potential", "oscillator", "--points", "1000",
                                            "--initial", "superposition:1,3", "--steps", "300",
                                            "--csv", "-"}));
    EXPECT_EQ(Psi(), expected);

    RunCommand(ID_OPCJE_STAN, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_START_SUPERPOSITION));
        Click(dialog, IDC_START_STATE);
        SetText(dialog, IDC_STATE_N, "400");
        Click(dialog, IDOK);
    });
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes.back().text.contains("398")) << boxes.back().text.toStdString();
    CSimulation packet;
    packet.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(Simulation().Psi()[i].re, packet.Psi()[i].re) << "the packet instead, " << i;

    // A state the grid has, but beyond what is computed on it: the packet, and the limit said.
    RunCommand(ID_OPCJE_STAN, [](CDialog& dialog) {
        SetText(dialog, IDC_STATE_N, "500");
        Click(dialog, IDOK);
    });
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 5000, 0.0, BoundaryFixed));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes.back().text.contains("400")) << boxes.back().text.toStdString();
    EXPECT_EQ(Simulation().StepCount(), 0);

    RunCommand(ID_OPCJE_STAN, [](CDialog& dialog) {
        Click(dialog, IDC_START_PACKET);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(boxes.size(), 3u);
}

// "Dokladny pierwszy krok" starts the next set-ups with the scheme's own step, as
// tavon-batch --first-step exact does; off again, the original start.
TEST_F(TeachingTest, ExactFirstStepMatchesTavonBatch)
{
    QAction* item = frame->FindMenuItem(ID_OPCJE_PIERWSZY_KROK);
    const auto checked = [&] {
        emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        return item->isChecked();
    };
    EXPECT_FALSE(checked());
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_PIERWSZY_KROK));
    EXPECT_TRUE(checked());
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 300;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    EXPECT_EQ(Psi(), PsiFromCsv(Batch({"--potential", "barrier", "--first-step", "exact",
                                       "--steps", "300", "--csv", "-"})));

    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_PIERWSZY_KROK));
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    EXPECT_EQ(Psi(), PsiFromCsv(Batch({"--potential", "barrier", "--steps", "300", "--csv", "-"})));
}

// The packet dialog and the absorbing edges give the runs of tavon-batch with the same options.
TEST_F(TeachingTest, PacketAndAbsorbingEdgesMatchTavonBatch)
{
    RunCommand(ID_OPCJE_PACZKA, [](CDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_ENERGY))->text(), "1");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_WIDTH))->text(), "0.0353553390593274");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_RIGHT));
        SetText(dialog, IDC_ENERGY, "2.5");
        SetText(dialog, IDC_WIDTH, "0.05");
        Click(dialog, IDC_LEFT);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 600, 1.2, BoundaryPeriodic));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 250;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const QByteArray csv = Batch({"--potential", "barrier", "--points", "600", "--strength", "1.2",
                                  "--boundary", "periodic", "--energy", "2.5", "--width", "0.05",
                                  "--direction", "left", "--absorb", "0.1", "--steps", "500",
                                  "--csv", "-"});
    const auto expected = PsiFromCsv(csv);
    ASSERT_EQ(expected.size(), 600u);
    EXPECT_EQ(Psi(), expected);

    // At their defaults the options give the original run.
    RunCommand(ID_OPCJE_PACZKA, [](CDialog& dialog) {
        SetText(dialog, IDC_ENERGY, "1");
        SetText(dialog, IDC_WIDTH, "0.0353553390593274");
        Click(dialog, IDC_RIGHT);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    CSimulation original;
    original.SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(LeapfrogOf(Simulation()).Previous()[i].re, LeapfrogOf(original).Previous()[i].re) << i;
    EXPECT_TRUE(Simulation().AbsorbingLayers().Empty());
}

// Absorbing edges switch at once for the running simulation, and show as a band.
TEST_F(TeachingTest, AbsorbingEdgesSwitchAtOnceAndShowAsABand)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    const QImage plain = view->BackBuffer();
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));
    EXPECT_FALSE(Simulation().AbsorbingLayers().Empty());
    QAction* item = frame->FindMenuItem(ID_OPCJE_POCHLANIANIE);
    emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    const QImage banded = view->BackBuffer();
    EXPECT_EQ(banded.pixel(1, 5), kAbsorbingBandColor);
    EXPECT_EQ(banded.pixel(banded.width() / 2, 5), kPlotBackgroundColor);
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));
    EXPECT_TRUE(Simulation().AbsorbingLayers().Empty());
    EXPECT_EQ(view->BackBuffer(), plain) << "off, the picture is the original one";
}

TEST_F(TeachingTest, SavedPictureIsTavonBatchsPng)
{
    EXPECT_FALSE(frame->ExecuteCommand(ID_PLIK_ZAPISZ_OBRAZ)) << "nothing to save yet";
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 300;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const QString saved = QString::fromStdString((directory.Path() / "frame.png").string());
    answer = saved;
    EXPECT_TRUE(frame->ExecuteCommand(ID_PLIK_ZAPISZ_OBRAZ));
    ASSERT_EQ(dialogs.back().kind, FileDialogRequest::Kind::Save);
    const QSize size = view->size();
    const QString batch = QString::fromStdString((directory.Path() / "batch.png").string());
    Batch({"--potential", "barrier", "--steps", "300", "--png", batch, "--size",
           QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32),
              QImage(batch).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(boxes.empty());

    // A file that cannot be written says so and leaves no trace.
    EXPECT_FALSE(view->SaveFrame(QString::fromStdString((directory.Path() / "no" / "frame.png").string())));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Blad");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_NE(boxes[0].text.indexOf("No such file or directory"), -1) << boxes[0].text.toStdString();

    // A pipe is written in place, never replaced by a file ...
    const std::string pipe = (directory.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    QByteArray piped;
    std::thread reader([&] {
        QFile in(QString::fromStdString(pipe));
        if (in.open(QIODevice::ReadOnly))
            piped = in.readAll();
    });
    EXPECT_TRUE(view->SaveFrame(QString::fromStdString(pipe)));
    reader.join();
    EXPECT_EQ(QImage::fromData(piped).convertToFormat(QImage::Format_RGB32),
              QImage(saved).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    // ... and so is a device of our own, the kind of /dev/full, with the system's reason
    // (only root may make one).
    const std::string full = (directory.Path() / "full").string();
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        EXPECT_FALSE(view->SaveFrame(QString::fromStdString(full)));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[1].text.indexOf("No space left on device"), -1) << boxes[1].text.toStdString();
        EXPECT_TRUE(std::filesystem::is_character_file(full)) << "still the device";
    }
}

// A file's proposed time step lies above the stability bound of a long file: OK asks first,
// naming the bound. No returns to the dialog with the step selected; Yes runs as asked.
TEST_F(TeachingTest, UnstableTimeStepIsAskedBeforeTheRun)
{
    std::string flat;
    for (int i = 0; i < 2000; ++i)
        flat += "0\n";
    answer = QString::fromStdString(directory.Write("long.pot", flat));
    std::vector<int> answers = {IDNO, IDYES};
    SetMessageBoxAnswerer([&](const MessageBoxRequest& box) {
        boxes.push_back(box);
        const int given = answers.empty() ? IDOK : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return given;
    });
    QString selectedAfterNo;
    bool openAfterNo = false;
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        // The step proposed is stable; the original's, typed in, is not.
        SetText(dialog, IDC_STEP, "7.3e-07");
        Click(dialog, IDOK);
        openAfterNo = dialog.isVisible();
        selectedAfterNo = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_STEP))->selectedText();
        Click(dialog, IDOK);
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    // Return answers No: the box that would be shown has No as its default button.
    EXPECT_TRUE(boxes[0].noIsDefault);
    {
        MessageBoxRequest request = boxes[0];
        request.owner = frame;  // the dialog that asked is gone
        const std::unique_ptr<QMessageBox> shown(CreateMessageBox(request));
        ASSERT_NE(shown->defaultButton(), nullptr);
        EXPECT_EQ(shown->standardButton(shown->defaultButton()), QMessageBox::No);
    }
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(selectedAfterNo, "7.3e-07");
    EXPECT_EQ(Simulation().TimeStep(), 7.3e-07) << "Yes runs with the step as given";
    EXPECT_EQ(Remembered().For(PresetKind::File).timeStep, 7.3e-07);

    // The bound the question names is itself stable, and close to the true one.
    const double limit = ComputeStabilityBound(Simulation().Grid()).timeStepLimit;
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("niż ([0-9.]*[0-9](?:e[-+][0-9]+)?)")).match(boxes[0].text);
    ASSERT_TRUE(named.hasMatch()) << boxes[0].text.toStdString();
    const double shown = named.captured(1).toDouble();
    EXPECT_LT(shown, limit);
    EXPECT_GT(shown, 0.99 * limit);
    EXPECT_NE(boxes[0].text.indexOf("7.3e-07"), -1);

    // A stable step asks nothing.
    RunCommand(ID_PLIK_OTWORZ, [&](CDialog& dialog) {
        SetText(dialog, IDC_STEP, named.captured(1));
        Click(dialog, IDOK);
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Simulation().TimeStep(), shown);
    EXPECT_TRUE(Simulation().Warnings().bound == std::nullopt);
}

// The teaching view: switched from the menu and remembered; the window's picture is
// tavon-batch --view teaching's, pixel for pixel; switched off, the original picture returns.
TEST_F(TeachingTest, TeachingViewIsTavonBatchsTeachingPicture)
{
    if (view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    const QImage original = view->BackBuffer();

    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    EXPECT_TRUE(view->m_bTeachingView);
    EXPECT_EQ(app->GetProfileInt("Settings", "TeachingView", 0), 1);
    EXPECT_NE(view->BackBuffer(), original);
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 300;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const QString saved = QString::fromStdString((directory.Path() / "teaching.png").string());
    ASSERT_TRUE(view->SaveFrame(saved));
    const QSize size = view->size();
    const QString batch = QString::fromStdString((directory.Path() / "batch.png").string());
    Batch({"--potential", "barrier", "--steps", "300", "--png", batch, "--view", "teaching",
           "--size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32),
              QImage(batch).convertToFormat(QImage::Format_RGB32));

    // With the momentum panel, on periodic ends.
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_PED));
    EXPECT_EQ(app->GetProfileInt("Settings", "MomentumPanel", 0), 1);
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryPeriodic));
    Run().m_bRunning = 0;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    ASSERT_TRUE(view->SaveFrame(saved));
    Batch({"--potential", "barrier", "--boundary", "periodic", "--steps", "300", "--png", batch,
           "--view", "teaching", "--momentum-panel", "--size",
           QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32),
              QImage(batch).convertToFormat(QImage::Format_RGB32));
    // ... and as vectors, the same scene as tavon-batch's.
    const QString svg = QString::fromStdString((directory.Path() / "teaching.svg").string());
    const QString batchSvg = QString::fromStdString((directory.Path() / "batch.svg").string());
    ASSERT_TRUE(view->SaveFrame(svg));
    Batch({"--potential", "barrier", "--boundary", "periodic", "--steps", "300", "--png",
           batchSvg, "--view", "teaching", "--momentum-panel", "--size",
           QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    QFile windowFile(svg);
    QFile batchFile(batchSvg);
    ASSERT_TRUE(windowFile.open(QIODevice::ReadOnly) && batchFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(windowFile.readAll(), batchFile.readAll());
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_PED));

    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    EXPECT_FALSE(view->m_bTeachingView);
    EXPECT_FALSE(frame->ExecuteCommand(ID_WIDOK_PED)) << "the panel belongs to the teaching view";
    EXPECT_EQ(app->GetProfileInt("Settings", "TeachingView", 1), 0);
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    EXPECT_EQ(view->BackBuffer(), original) << "the original picture, unchanged";
}

// The view's picture options are its own state: the view, the parts the menu switched (kept
// while the original view is shown) and the client size; the experiment on screen is the
// session's, with the window's packet options.
TEST_F(TeachingTest, ThePictureAndTheExperimentAreTheViewsOwnState)
{
    if (!view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    for (const TeachingPartRow& row : TeachingPartRows()) {
        if (view->TeachingPicture().Shows(row.part) != (row.part == TeachingPart::PhaseColours)) {
            EXPECT_TRUE(frame->ExecuteCommand(TeachingPartCommandId(static_cast<int>(row.part))));
        }
    }
    PictureOptions expected;
    expected.teachingView = true;
    expected.Show(TeachingPart::PhaseColours, true);
    expected.width = view->Geometry().width;
    expected.height = view->Geometry().height;
    EXPECT_TRUE(view->Picture() == expected);
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    expected.teachingView = false;
    EXPECT_TRUE(view->Picture() == expected);
    EXPECT_FALSE(view->Picture().Draws(TeachingPart::PhaseColours));
    EXPECT_FALSE(frame->ExecuteCommand(TeachingPartCommandId(static_cast<int>(TeachingPart::PhaseColours))))
        << "a part belongs to the teaching view";

    view->m_bAbsorbingEdges = 1;
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 800, 1.2, BoundaryPeriodic));
    Experiment shown = Experiment::ForPreset(PresetKind::Barrier, 800, 1.2, BoundaryPeriodic);
    shown.physics = view->CurrentPhysics();
    EXPECT_TRUE(view->Session().Experiment() == shown);
    EXPECT_EQ(view->Session().Experiment().physics.absorbingWidth, kAbsorbingEdgeWidth);
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_POCHLANIANIE));  // at once, and kept
    EXPECT_EQ(view->Session().Experiment().physics.absorbingWidth, 0.0);
}

// Re and Im, the phase's colours and the energy levels: parts of the teaching view, each
// switched from the menu and remembered; the window's picture with them is tavon-batch's with
// the same options.
TEST_F(TeachingTest, RealImaginaryPhaseAndLevelsAreTavonBatchsToo)
{
    if (view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    for (const int command : {ID_WIDOK_RE_IM, ID_WIDOK_FAZA, ID_WIDOK_POZIOMY}) {
        EXPECT_FALSE(frame->ExecuteCommand(command)) << "only in the teaching view";
    }
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    const struct
    {
        int command;
        const char* entry;
        const char* option;
    } parts[] = {{ID_WIDOK_RE_IM, "RealAndImaginary", "--real-imaginary"},
                 {ID_WIDOK_FAZA, "PhaseColours", "--phase-colours"},
                 {ID_WIDOK_POZIOMY, "EnergyLevels", "--energy-levels"}};
    const QString saved = QString::fromStdString((directory.Path() / "parts.png").string());
    const QString batch = QString::fromStdString((directory.Path() / "batch.png").string());
    const auto TakeFrame = [&] {
        view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
        Run().m_bRunning = 0;
        Run().m_nStepsPerFrame = 2000;
        frame->ExecuteCommand(ID_OPCJE_KROK);
        return view->BackBuffer();
    };
    for (const auto& part : parts) {
        if (app->GetProfileInt("Settings", part.entry, 0) != 0) {
            EXPECT_TRUE(frame->ExecuteCommand(part.command));  // off, whatever was left before
        }
    }
    QStringList options;
    QImage previous = TakeFrame();  // the picture with one part less
    for (const auto& part : parts) {
        EXPECT_TRUE(frame->ExecuteCommand(part.command));
        EXPECT_EQ(app->GetProfileInt("Settings", part.entry, 0), 1);
        options << part.option;

        EXPECT_NE(TakeFrame(), previous) << part.option << " shows";
        previous = view->BackBuffer();
        ASSERT_TRUE(view->SaveFrame(saved));
        const QSize size = view->size();
        Batch(QStringList{"--potential", "oscillator", "--points", "2000", "--steps", "2000",
                          "--png", batch, "--view", "teaching",
                          "--size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())} +
              options);
        EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32),
                  QImage(batch).convertToFormat(QImage::Format_RGB32))
            << options.join(' ').toStdString();
    }
    for (const auto& part : parts) {
        EXPECT_TRUE(frame->ExecuteCommand(part.command));
        EXPECT_EQ(app->GetProfileInt("Settings", part.entry, 1), 0);
    }
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
}

// "Jednostki..." and large type: the window's frame is tavon-batch's picture with --units
// physical and --large-type, both remembered; the status line names its units and grows.
TEST_F(TeachingTest, UnitsAndLargeTypeAreTavonBatchsToo)
{
    if (!view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    const int largeType = TeachingPartCommandId(static_cast<int>(TeachingPart::LargeType));
    if (app->GetProfileInt("Settings", "LargeType", 0) != 0) {
        EXPECT_TRUE(frame->ExecuteCommand(largeType));
    }
    ShowStatusLine();
    RunCommand(ID_WIDOK_JEDNOSTKI, [](CDialog& dialog) {
        Click(dialog, IDC_UNITS_PHYSICAL);
        SetText(dialog, IDC_BOX_LENGTH, "100");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(app->GetProfileInt("Settings", "Units", 0), 1);
    EXPECT_EQ(app->GetProfileString("Settings", "BoxLength"), QStringLiteral("1e-07"));
    EXPECT_TRUE(frame->ExecuteCommand(largeType));
    EXPECT_EQ(app->GetProfileInt("Settings", "LargeType", 0), 1);

    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
    Run().m_bRunning = 0;
    Run().m_nStepsPerFrame = 2000;
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const QString saved = QString::fromStdString((directory.Path() / "units.png").string());
    const QString batch = QString::fromStdString((directory.Path() / "batch.png").string());
    ASSERT_TRUE(view->SaveFrame(saved));
    const QSize size = view->size();
    Batch({"--potential", "oscillator", "--points", "2000", "--steps", "2000", "--png", batch,
           "--view", "teaching", "--size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
           "--units", "physical", "--box-length", "1e-7", "--large-type"});
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32),
              QImage(batch).convertToFormat(QImage::Format_RGB32));

    view->UpdateStatusLine(true);
    const QString line = frame->StatusBar()->Text();
    for (const char* unit : {" fs   ", " nm   ", " eV"})
        EXPECT_TRUE(line.contains(unit)) << line.toStdString();
    const auto* pane = frame->StatusBar()->findChild<QLabel*>();
    const int large = QFontInfo(pane->font()).pixelSize();

    RunCommand(ID_WIDOK_JEDNOSTKI, [](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_UNITS_PHYSICAL));
        Click(dialog, IDC_UNITS_BOX);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(frame->ExecuteCommand(largeType));
    EXPECT_EQ(app->GetProfileInt("Settings", "Units", 1), 0);
    view->UpdateStatusLine(true);
    EXPECT_EQ(frame->StatusBar()->Text(), FormatStatusLine(ComputeObservables(Simulation()),
                                                           view->StartTotal(), view->Warnings()));
    EXPECT_GE(large, 2 * QFontInfo(pane->font()).pixelSize() - 1);
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
}

// Clicking the well's levels builds the start: the run starts again from the superposition, as
// tavon-batch's --initial starts it; Shift removes a level, and with none left the packet starts.
TEST_F(TeachingTest, ClickingLevelsBuildsTheStart)
{
    if (!view->m_bTeachingView) {
        EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
    }
    const int wellLevels = TeachingPartCommandId(static_cast<int>(TeachingPart::WellLevels));
    if (!view->TeachingPicture().Shows(TeachingPart::WellLevels)) {
        EXPECT_TRUE(frame->ExecuteCommand(wellLevels));
    }
    // A picture wide enough for lines of two pixels, each found by its colour.
    const QSize frameSize = frame->size();
    frame->resize(1400, 900);
    QCoreApplication::processEvents();
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, BoundaryFixed));
    Run().m_bRunning = 0;
    // The lines alone, without the packet across them.
    const std::vector<Amplitude> nothing(2000, Amplitude{0.0, 0.0});
    Simulation().ReplaceWaveFunction(nothing.data());
    frame->ExecuteCommand(ID_OPCJE_KROK);
    const QImage& picture = view->BackBuffer();
    const std::vector<LevelLine> lines =
        LevelLines(picture, TeachingPlotArea(picture.width(), picture.height()));
    ASSERT_GE(lines.size(), 4u);
    const auto click = [&](int n, Qt::KeyboardModifiers modifiers = {}) {
        const LevelLine& line = lines[static_cast<std::size_t>(n)];
        QTest::mouseClick(view, Qt::LeftButton, modifiers,
                          QPoint((line.left + line.right) / 2, line.row));
        Run().m_bRunning = 0;
        return InitialStateText(view->Session().Experiment().initial);
    };
    EXPECT_EQ(click(1), "superposition:1:1");
    EXPECT_EQ(Psi(), PsiFromCsv(Batch({"--potential", "oscillator", "--points", "2000",
                                       "--initial", "superposition:1:1", "--csv", "-"})));
    EXPECT_EQ(click(1), "superposition:1:2");
    EXPECT_EQ(click(3), "superposition:1:2,3:1");
    EXPECT_EQ(Psi(), PsiFromCsv(Batch({"--potential", "oscillator", "--points", "2000",
                                       "--initial", "superposition:1:2,3:1", "--csv", "-"})));
    EXPECT_EQ(click(1, Qt::ShiftModifier), "superposition:3:1");
    EXPECT_EQ(click(3, Qt::ControlModifier), "packet");
    // Away from the lines a click starts nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(lines[0].left - 40, lines[0].row - 40));
    EXPECT_EQ(InitialStateText(view->Session().Experiment().initial), "packet");
    frame->resize(frameSize);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->ExecuteCommand(wellLevels));
    EXPECT_TRUE(frame->ExecuteCommand(ID_WIDOK_LEKCYJNY));
}

// With a pace, frames come at that rate, and the loop waits between them instead of spinning.
TEST_F(TeachingTest, PaceHoldsTheFrameRateWithoutSpinning)
{
    RunCommand(ID_OPCJE_TEMPO, [](CDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_FPS))->text(), "0");
        SetText(dialog, IDC_FPS, "40");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Run().m_nMaxFramesPerSecond, 40);
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_nStepsPerFrame = 1;
    app->StartIdleLoop();
    const std::int64_t before = Simulation().StepCount();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;  // the application's loop, which calls the idle hook when it would wait
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = clock.nsecsElapsed() * 1e-9;
    Run().m_bRunning = 0;
    const double framesPerSecond = (Simulation().StepCount() - before) / seconds;
    EXPECT_NEAR(framesPerSecond, 40.0, 4.0);
    // The loop slept between frames: the process used a small share of the wall time.
    EXPECT_LT(app->IdleLoop()->Calls(), 20 * 3 * 40) << "the idle hook ran back to back";
}

}  // namespace
