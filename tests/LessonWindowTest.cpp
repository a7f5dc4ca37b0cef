// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons in the window: the menu's ready-made and recent lessons, a lesson's run to the bits
// and the end of tavon-batch's run of it, Restart, a lesson's dialogs and panel restarting,
// saving and opening again, hostile files, and "tavon FILE.tavon-lesson".

#include "AppFixture.h"

#include "dialogs/DialogPaczka.h"
#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/FrameworkIds.h"
#include "framework/StatusBar.h"
#include "lesson/LessonFile.h"
#include "lesson/LessonText.h"
#include "resources/Resource.h"
#include "schemes/ProgramSchemes.h"
#include "translations/UiTranslation.h"
#include "sim/Observables.h"
#include "spectrum/BoundStates.h"
#include "view/LessonBar.h"
#include "view/LiveControls.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

std::string LessonPath(const char* name)
{
    return (std::filesystem::path(TAVON_LESSONS_DIR) / name).string();
}

Lesson ReadShipped(const char* name)
{
    const LessonReading reading = ReadLessonFile(LessonPath(name), ProgramSchemes());
    EXPECT_TRUE(reading.lesson) << name << ": " << reading.problem;
    return reading.lesson.value_or(Lesson{});
}

// tavon-batch's final state of a lesson, as the doubles of its CSV, and its last step.
struct BatchState
{
    std::vector<double> re;
    std::vector<double> im;
    std::int64_t steps = -1;
};

BatchState BatchRunOf(const std::string& lesson)
{
    const std::string command = std::string("'") + TAVON_BATCH_PATH + "' --lesson '" + lesson +
                                "' --csv - --series /dev/null 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string csv;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        csv.append(buffer, read);
    EXPECT_EQ(::pclose(pipe), 0);
    BatchState state;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // i,x,re,im,density,potential
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string i, x, re, im;
        std::getline(cells, i, ',');
        std::getline(cells, x, ',');
        std::getline(cells, re, ',');
        std::getline(cells, im, ',');
        state.re.push_back(std::strtod(re.c_str(), nullptr));
        state.im.push_back(std::strtod(im.c_str(), nullptr));
    }
    return state;
}

class LessonWindowTest : public AppFixture
{
protected:
    // The menu's item of a command, brought up to date as its pop-up would be.
    QAction* ShownItem(int id)
    {
        QAction* item = frame->FindMenuItem(id);
        EXPECT_NE(item, nullptr) << id;
        emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        return item;
    }

    // Frames of the classic pace, so many steps each, until the run stops by itself.
    int RunToTheEnd(int stepsPerFrame)
    {
        view->SetSpeed(0.0);
        Run().m_nStepsPerFrame = stepsPerFrame;
        Run().m_nMaxFramesPerSecond = 0;
        int frames = 0;
        while (view->IdleTick() != 0 && frames < 100000)
            ++frames;
        return frames;
    }

    std::vector<Amplitude> Psi()
    {
        return {Simulation().Psi(), Simulation().Psi() + Simulation().Points()};
    }
};

// "Plik -> Lekcje" lists the ready-made lessons by their titles, in the window's language;
// choosing one starts it with its experiment, view and speed, its bar and the status line.
TEST_F(LessonWindowTest, TheMenuListsTheReadyMadeLessonsAndStartsOne)
{
    std::vector<QString> titles;
    for (int i = 0; i < kShippedLessonItems; ++i) {
        QAction* item = ShownItem(ShippedLessonCommandId(i));
        if (item->isVisible())
            titles.push_back(item->text());
    }
    ASSERT_EQ(titles.size(), 8u);
    EXPECT_EQ(titles[0],
              QString::fromStdString(ReadShipped("01-tunnelling.tavon-lesson").Title("")));
    EXPECT_FALSE(ShownItem(RecentLessonCommandId(0))->isVisible()) << "no recent lessons yet";

    ASSERT_TRUE(frame->ExecuteCommand(ShippedLessonCommandId(0)));
    const Lesson lesson = ReadShipped("01-tunnelling.tavon-lesson");
    EXPECT_TRUE(view->Session().Experiment() == lesson.experiment);
    EXPECT_TRUE(view->m_bTeachingView);
    EXPECT_EQ(Run().Speed(), lesson.pace.speed);
    EXPECT_EQ(Run().m_bRunning, 1);
    EXPECT_TRUE(frame->IsControlBarVisible(ID_WIDOK_PASEK_LEKCJI));
    EXPECT_TRUE(frame->IsControlBarVisible(ID_WIDOK_SUWAKI));
    EXPECT_TRUE(frame->IsControlBarVisible(ID_VIEW_STATUS_BAR));
    EXPECT_EQ(view->Remembered().m_dPacketEnergy, 1.0);
    EXPECT_EQ(view->m_bAbsorbingEdges, 1);
    app->OnIdle(0);
    view->UpdateStatusLine(true);
    const QString line = frame->findChild<CStatusBar*>()->Text();
    // The layers are the picture's bands and the speed the lesson bar's: the line starts with t.
    EXPECT_TRUE(line.startsWith("t = ")) << line.toStdString();
    EXPECT_TRUE(ShownItem(RecentLessonCommandId(0))->isVisible() == false)
        << "a ready-made lesson is no recent one";
}

// The window's run of a lesson, in frames of any size, ends at tavon-batch's last step with
// its bits: a run until the packet has left (asked at the step loop's chunks) and a file's
// run to a time.
TEST_F(LessonWindowTest, ALessonRunsToTheBitsAndTheEndOfTavonBatch)
{
    for (const char* name : {"01-tunnelling.tavon-lesson", "04-step.tavon-lesson"}) {
        ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(LessonPath(name))));
        EXPECT_GT(RunToTheEnd(997), 10) << name;
        const BatchState batch = BatchRunOf(LessonPath(name));
        ASSERT_EQ(batch.re.size(), static_cast<std::size_t>(Simulation().Points())) << name;
        const std::vector<Amplitude> psi = Psi();
        for (std::size_t i = 0; i < psi.size(); ++i) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(psi[i].re),
                      std::bit_cast<std::uint64_t>(batch.re[i]))
                << name << " point " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(psi[i].im),
                      std::bit_cast<std::uint64_t>(batch.im[i]))
                << name << " point " << i;
        }
    }
}

// "Od nowa" runs the same experiment from t = 0: the state of the set-up again.
TEST_F(LessonWindowTest, RestartRunsTheSameExperimentFromTheStart)
{
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_OD_NOWA)) << "nothing on screen yet";
    ASSERT_TRUE(view->OpenLessonFile(
        QString::fromStdString(LessonPath("05-coherent-packet.tavon-lesson"))));
    const std::vector<Amplitude> start = Psi();
    const Experiment experiment = view->Session().Experiment();
    RunToTheEnd(1000);
    ASSERT_NE(Simulation().StepCount(), 0);
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_OD_NOWA));
    EXPECT_EQ(Simulation().StepCount(), 0);
    EXPECT_TRUE(view->Session().Experiment() == experiment);
    const std::vector<Amplitude> again = Psi();
    for (std::size_t i = 0; i < start.size(); ++i) {
        ASSERT_EQ(again[i].re, start[i].re) << i;
        ASSERT_EQ(again[i].im, start[i].im) << i;
    }
    EXPECT_EQ(Run().m_bRunning, 1);
}

// In a lesson a new packet from its dialog runs at once; outside a lesson it waits for the
// next set-up, as it always has.
TEST_F(LessonWindowTest, InALessonThePacketDialogRestartsWithTheNewEnergy)
{
    const auto newEnergy = [](CDialog& dialog) {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_ENERGY))->setText("1.5");
        dialog.accept();
    };
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    view->IdleTick();
    const std::int64_t steps = Simulation().StepCount();
    RunCommand(ID_OPCJE_PACZKA, newEnergy);
    EXPECT_EQ(Simulation().StepCount(), steps) << "no lesson: the run goes on";
    EXPECT_EQ(view->Session().Experiment().physics.energy, 1.0);

    ASSERT_TRUE(
        view->OpenLessonFile(QString::fromStdString(LessonPath("01-tunnelling.tavon-lesson"))));
    view->SetSpeed(0.0);
    view->IdleTick();
    ASSERT_NE(Simulation().StepCount(), 0);
    RunCommand(ID_OPCJE_PACZKA, newEnergy);
    EXPECT_EQ(Simulation().StepCount(), 0);
    EXPECT_EQ(view->Session().Experiment().physics.energy, 1.5);
    EXPECT_EQ(view->Session().Experiment().physics.absorbingWidth, 0.1)
        << "the lesson's layers stay";
}

// The lesson panel's slider of V, let go, restarts the lesson with the new height, which the
// barrier's dialog then offers too.
TEST_F(LessonWindowTest, ThePanelsSliderRestartsWithItsValue)
{
    ASSERT_TRUE(
        view->OpenLessonFile(QString::fromStdString(LessonPath("01-tunnelling.tavon-lesson"))));
    view->SetSpeed(0.0);
    view->IdleTick();
    QSlider* height = nullptr;
    for (QSlider* slider : frame->LiveControls()->findChildren<QSlider*>()) {
        if (slider->isVisibleTo(frame->LiveControls()) && slider->accessibleName() == "strength")
            height = slider;
    }
    ASSERT_NE(height, nullptr);
    // The lesson's own range of V, 0.5 to 2.5, by 0.01.
    ASSERT_EQ(height->maximum(), 200);
    height->setSliderDown(true);
    height->setValue(height->value() - 40);  // 1.2 - 0.4
    EXPECT_NE(Simulation().StepCount(), 0) << "nothing happens while it is held";
    height->setSliderDown(false);
    EXPECT_EQ(Simulation().StepCount(), 0);
    EXPECT_NEAR(view->Session().Experiment().strength, 0.8, 1e-12);
    EXPECT_NEAR(view->Remembered().For(PresetKind::Barrier).strength, 0.8, 1e-12);
    EXPECT_EQ(view->Session().Experiment().points, 2000) << "the rest of the lesson stays";
}

// "Zapisz lekcje..." writes the experiment on screen with the view, the pace and the title
// given; opened again it is the same lesson, and the recent lessons list it.
TEST_F(LessonWindowTest, ASavedLessonOpensAgainAsTheSameLesson)
{
    ASSERT_TRUE(
        view->OpenLessonFile(QString::fromStdString(LessonPath("06-square-well.tavon-lesson"))));
    view->SetSpeed(2.5);
    const std::string path = (directory.Path() / "mine.tavon-lesson").string();
    answer = QString::fromStdString(path);
    RunCommand(ID_PLIK_ZAPISZ_LEKCJE, [](CDialog& dialog) {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_TITLE))->setText("Moja studnia");
        qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_NOTES))
            ->setPlainText("Pierwsza\nDruga\n\n");
        dialog.accept();
    });
    const LessonReading saved = ReadLessonFile(path, ProgramSchemes());
    ASSERT_TRUE(saved.lesson) << saved.problem;
    EXPECT_EQ(saved.lesson->Title(""), "Moja studnia");
    EXPECT_EQ(saved.lesson->Notes(""), "Pierwsza\nDruga");
    EXPECT_EQ(saved.lesson->Title("en"), "The square well's ladder and a stationary state");
    EXPECT_EQ(saved.lesson->pace.speed, 2.5);
    EXPECT_TRUE(saved.lesson->experiment == view->Session().Experiment());

    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    answer = QString::fromStdString(path);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PLIK_OTWORZ_LEKCJE));
    EXPECT_TRUE(view->Session().Experiment() == saved.lesson->experiment);
    EXPECT_TRUE(view->CurrentLesson() == *saved.lesson);
    QAction* recent = ShownItem(RecentLessonCommandId(0));
    EXPECT_TRUE(recent->isVisible());
    EXPECT_EQ(recent->text(), "&1 Moja studnia");
}

// A hostile lesson file is refused with a message naming the file and the line; nothing
// starts and the run on screen goes on.
TEST_F(LessonWindowTest, AHostileLessonIsRefusedNamingItsLine)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    const std::string path =
        directory.Write("bad.tavon-lesson", "tavon-lesson 1\ntitle x\nspeed 1e9\n");
    EXPECT_FALSE(view->OpenLessonFile(QString::fromStdString(path)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("bad.tavon-lesson")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("line 3: speed must be")) << boxes[0].text.toStdString();
    EXPECT_EQ(Simulation().Points(), 500);
    EXPECT_FALSE(view->OpenLesson());
}

// The window never waits on a file: a named pipe given as a lesson, or as the file a lesson is
// saved to, is refused at once (a pipe without a writer or a reader would hold its thread for
// good), and the run on screen goes on.
TEST_F(LessonWindowTest, ANamedPipeIsRefusedAtOnce)
{
    ASSERT_TRUE(
        view->OpenLessonFile(QString::fromStdString(LessonPath("08-free-packet.tavon-lesson"))));
    const std::filesystem::path pipe = directory.Path() / "pipe.tavon-lesson";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(view->OpenLessonFile(QString::fromStdString(pipe.string())));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("not a regular file")) << boxes[0].text.toStdString();
    EXPECT_EQ(Simulation().Points(), 500);

    answer = QString::fromStdString(pipe.string());
    RunCommand(ID_PLIK_ZAPISZ_LEKCJE, [](CDialog& dialog) { dialog.accept(); });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains("pipe.tavon-lesson")) << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains("No such device or address")) << boxes[1].text.toStdString();
}

// At the default window size, 960 x 540, every lesson's status line is shown whole in both
// languages, and the lesson panel keeps its notes readable (it scrolls rather than squeezes).
TEST_F(LessonWindowTest, EveryLessonsStatusLineFitsTheDefaultWindow)
{
    ASSERT_TRUE(frame->ExecuteCommand(ID_VIEW_STATUS_BAR) || frame->IsControlBarVisible(ID_VIEW_STATUS_BAR));
    frame->resize(960, 540);
    for (const UiLanguage& language : {UiLanguage::Polish, UiLanguage::English}) {
        ASSERT_TRUE(InstallTranslation(language));
        for (const auto& entry : std::filesystem::directory_iterator(TAVON_LESSONS_DIR)) {
            ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(entry.path().string())));
            for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
                view->IdleTick();
            view->RunControl().m_bRunning = 0;
            ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_KROK));
            QCoreApplication::processEvents();
            const QString shown = frame->StatusBar()->ShownText();
            EXPECT_FALSE(shown.contains(QStringLiteral("…")))
                << entry.path().filename() << " " << language.code.toStdString() << ": " << shown.toStdString();
            EXPECT_EQ(shown, frame->StatusBar()->Text());
        }
    }
    InstallTranslation(UiLanguage::Polish);
}

// "tavon FILE.tavon-lesson" starts the lesson with a new document; any other file is the
// document, as it always was.
TEST(LessonCommandLineTest, ALessonFileOnTheCommandLineStartsTheLesson)
{
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    std::string program = "tavon";
    std::string lesson = LessonPath("07-superposition.tavon-lesson");
    char* argv[] = {program.data(), lesson.data()};
    CWinApp::SetProcessArguments(2, argv);
    {
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance());
        auto* view = dynamic_cast<CTavon_1_1View*>(app.m_pMainWnd->GetActiveView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->Session().Experiment() ==
                    ReadShipped("07-superposition.tavon-lesson").experiment);
        EXPECT_TRUE(view->OpenLesson());
        EXPECT_TRUE(app.m_pMainWnd->GetActiveDocument()->GetPathName().isEmpty())
            << "a new document";
        app.ExitInstance();
    }
    CWinApp::SetProcessArguments(0, nullptr);
    SetMessageBoxInterceptor(nullptr);
}

}  // namespace

namespace {

// The measurements of "Opcje": an energy of the sloshing superposition is one of its two
// levels, drawn by the given number, and leaves that level's state; a position leaves a packet
// at the point drawn. The outcome is shown, and the run goes on without the lesson's end.
TEST_F(LessonWindowTest, AMeasurementShowsItsOutcomeAndLeavesItsState)
{
    ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(LessonPath("07-superposition.tavon-lesson"))));
    view->SetSpeed(0.0);
    view->IdleTick();
    for (const auto& [uniform, level] : {std::pair{0.1, 0}, std::pair{0.9, 1}}) {
        ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_OD_NOWA));  // the superposition again
        boxes.clear();
        view->OnOpcjeZmierzEnergie(uniform);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("poziom n = %1").arg(level))) << boxes[0].text.toStdString();
        const BoundStates levels = ComputeBoundStates(Simulation(), 2, false);
        EXPECT_NEAR(ComputeObservables(Simulation()).energy, levels.energies[static_cast<std::size_t>(level)], 1e-6);
    }
    EXPECT_TRUE(Run().End().IsOpen());
    EXPECT_EQ(Run().m_bRunning, 1);
    boxes.clear();
    view->OnOpcjeZmierzEnergie(0.9);
    EXPECT_TRUE(boxes[0].text.contains("poziom n = 1")) << "a stationary state measures its own level";
    boxes.clear();
    view->OnOpcjeZmierzPolozenie(0.5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("x = ")) << boxes[0].text.toStdString();
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZMIERZ_POLOZENIE)) << "the menu's own draw";
}

}  // namespace

namespace {

// In English a lesson's Polish title and notes show in the dialog; saved as they were shown,
// they stay Polish only, and an English title typed in is the lesson's English one.
// A lesson saved from the English window with its texts changed: the Polish texts, which the
// user did not see and which describe the lesson as it was, are kept only when the user says
// so; let go, the saved lesson has the window's texts alone (and a Polish window shows them).
TEST_F(LessonWindowTest, TextsChangedInOneLanguageAskAboutTheOthers)
{
    ASSERT_TRUE(InstallTranslation(UiLanguage::English));
    for (const bool keep : {true, false}) {
        ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(LessonPath("01-tunnelling.tavon-lesson"))));
        std::vector<MessageBoxRequest> asked;
        SetMessageBoxAnswerer([&](const MessageBoxRequest& box) {
            asked.push_back(box);
            return keep ? IDYES : IDNO;
        });
        const std::string path = (directory.Path() / (keep ? "kept.tavon-lesson" : "english.tavon-lesson")).string();
        answer = QString::fromStdString(path);
        RunCommand(ID_PLIK_ZAPISZ_LEKCJE, [](CDialog& dialog) {
            qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_TITLE))->setText("Tunnelling, my version");
            dialog.accept();
        });
        SetMessageBoxInterceptor([this](const MessageBoxRequest& box) { boxes.push_back(box); });
        ASSERT_EQ(asked.size(), 1u) << "the question";
        EXPECT_TRUE(asked[0].text.contains("(pl)")) << asked[0].text.toStdString();
        const LessonReading saved = ReadLessonFile(path, ProgramSchemes());
        ASSERT_TRUE(saved.lesson) << saved.problem;
        EXPECT_EQ(saved.lesson->Title("en"), "Tunnelling, my version");
        EXPECT_EQ(saved.lesson->titles.count(""), keep ? 1u : 0u);
        EXPECT_EQ(saved.lesson->notes.count(""), keep ? 1u : 0u);
        EXPECT_EQ(saved.lesson->Title(""), keep ? "Tunelowanie przez barierę" : "Tunnelling, my version");
    }
    InstallTranslation(UiLanguage::Polish);
}

TEST_F(LessonWindowTest, TextsLeftAsShownStayTheirLanguages)
{
    ASSERT_TRUE(InstallTranslation(UiLanguage::English));
    Lesson polishOnly = ReadShipped("01-tunnelling.tavon-lesson");
    polishOnly.titles.erase("en");
    polishOnly.notes.erase("en");
    const std::string source = directory.Write("polish.tavon-lesson", LessonText(polishOnly));
    ASSERT_TRUE(view->OpenLessonFile(QString::fromStdString(source)));
    for (const bool typed : {false, true}) {
        const std::string path = (directory.Path() / (typed ? "typed.tavon-lesson" : "kept.tavon-lesson")).string();
        answer = QString::fromStdString(path);
        RunCommand(ID_PLIK_ZAPISZ_LEKCJE, [typed](CDialog& dialog) {
            if (typed)
                qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_TITLE))->setText("Tunnelling");
            dialog.accept();
        });
        const LessonReading saved = ReadLessonFile(path, ProgramSchemes());
        ASSERT_TRUE(saved.lesson) << saved.problem;
        EXPECT_EQ(saved.lesson->titles.count("en"), typed ? 1u : 0u);
        EXPECT_EQ(saved.lesson->notes.count("en"), 0u);
        EXPECT_EQ(saved.lesson->Title(""), polishOnly.Title(""));
    }
    InstallTranslation(UiLanguage::Polish);
}

}  // namespace
