// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: menu, toolbar, accelerators, caption, document commands, start-up
// and the idle hook that drives the simulation.

#include "AppFixture.h"

#include "app/MainFrm.h"
#include "resources/MainFrameResources.h"
#include "resources/Resource.h"
#include "app/Tavon_1_1.h"
#include "framework/CmdUI.h"
#include "framework/FileDialogs.h"
#include "framework/Document.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "framework/RecentFileList.h"
#include "framework/SingleDocTemplate.h"
#include "framework/ToolBar.h"
#include "io/NativeBytes.h"
#include "view/Tavon_1_1View.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

const QString kCaptionTail = " - Ewolucja w czasie jedno wymiarowej paczki Gaussowskiej";

class MainWindowTest : public AppFixture
{
protected:
    // The state of a menu item as its pop-up would show it now.
    bool MenuItemEnabled(int id)
    {
        QAction* item = frame->FindMenuItem(id);
        EXPECT_NE(item, nullptr) << id;
        auto* menu = qobject_cast<QMenu*>(item->parent());
        emit menu->aboutToShow();
        return item->isEnabled();
    }

    bool ButtonEnabled(int id) { return frame->ToolBar()->ButtonFor(id)->isEnabled(); }
};

// The menu as (depth, text, id) rows; pop-ups have id 0 and separators the text "-".
void Flatten(const QList<QAction*>& actions, int depth, std::vector<std::string>& rows)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            rows.push_back(std::string(depth * 2, ' ') + "-");
        } else if (action->menu() != nullptr) {
            rows.push_back(std::string(depth * 2, ' ') + action->text().toStdString());
            Flatten(action->menu()->actions(), depth + 1, rows);
        } else {
            rows.push_back(std::string(depth * 2, ' ') + action->text().toStdString() + " " +
                           std::to_string(action->data().toInt()));
        }
    }
}

// The rows of "Lekcje": the items of the ready-made lessons and of the recent ones, whose
// texts they take when the menu opens.
std::vector<std::string> LessonRows()
{
    std::vector<std::string> rows = {"  &Lekcje"};
    for (int i = 0; i < kShippedLessonItems; ++i)
        rows.push_back("     " + std::to_string(ShippedLessonCommandId(i)));
    rows.push_back("    -");
    for (int i = 0; i < kRecentLessonItems; ++i)
        rows.push_back("     " + std::to_string(RecentLessonCommandId(i)));
    rows.push_back("  Otworz lekcje... 32804");
    rows.push_back("  Zapisz lekcje... 32805");
    rows.push_back("  -");
    return rows;
}

TEST_F(MainWindowTest, MenuHasTheTextsIdsAndOrderOfTheResource)
{
    std::vector<std::string> rows;
    Flatten(frame->menuBar()->actions(), 0, rows);
    std::vector<std::string> expected = {
                        "&Plik",
                        "  Przykladowy potencjal",
                        "    Oscylator 32774",
                        "    Bariera potencjalu 32775",
                        "  Dowolny potencjal 32771",
                        "  -",
                        "  Otworz... 32773",
                        "  Zapisz obraz... 32794",
                        "  Nagraj film... 32831",
                        "  -"};
    for (const std::string& row : LessonRows())
        expected.push_back(row);
    for (const std::string& row : std::vector<std::string>{
                        "  Zakoncz 57665",
                        "&Widok",
                        "  &Toolbar 59392",
                        "  Pasek stanu 59393",
                        "  Pasek lekcji 32806",
                        "  Panel lekcji 32807",
                        "  Widok lekcyjny 32795",
                        "  Rozklad pedu 32796",
                        "  Czesc rzeczywista i urojona 32797",
                        "  Kolor fazy 32798",
                        "  Poziomy energii 32799",
                        "  Skala logarytmiczna 32850",
                        "  Skala za szczytem 32851",
                        "  Poziomy w studni 32852",
                        "  Duze pismo 32853",
                        "  -",
                        "  Jednostki... 32830",
                        "  Czestotliwosc odswiezania 32784",
                        "&Opcje",
                        "  Licz 32777",
                        "  Zatrzymaj 32778",
                        "  Krok 32790",
                        "  Od nowa 32803",
                        "  -",
                        "  Tempo... 32791",
                        "  Szybkosc",
                        "    Jak w oryginale: Tempo i odswiezanie 32810",
                        "    Wolno 32811",
                        "    Normalnie 32812",
                        "    Szybko 32813",
                        "  Paczka falowa... 32792",
                        "  Stan poczatkowy... 32800",
                        "  Metoda obliczen... 32802",
                        "  Pochlaniajace brzegi 32793",
                        "  Dokladny pierwszy krok 32801",
                        "  Zmierz polozenie 32808",
                        "  Zmierz energie 32809",
                        "  -",
                        "  Wynik 32779"})
        expected.push_back(row);
    EXPECT_EQ(rows, expected);
    for (QAction* item : frame->findChildren<QAction*>())
        EXPECT_FALSE(item->text().contains('\t')) << "no accelerator text on menu items";
}

TEST_F(MainWindowTest, ToolbarHasThreeButtonsWithTooltipsAndImages)
{
    CToolBar* toolbar = frame->ToolBar();
    ASSERT_NE(toolbar, nullptr);
    const QList<QAction*> buttons = toolbar->actions();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->data().toInt(), ID_OPCJE_LICZ);
    EXPECT_EQ(buttons[1]->data().toInt(), ID_OPCJE_ZATRZYMAJ);
    EXPECT_TRUE(buttons[2]->isSeparator());
    EXPECT_EQ(buttons[3]->data().toInt(), ID_OPCJE_WYNIK);
    EXPECT_EQ(buttons[0]->toolTip(), "Licz");
    EXPECT_EQ(buttons[1]->toolTip(), "Zatrzymaj");
    EXPECT_EQ(buttons[3]->toolTip(), "Wynik");
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 15));
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(toolbar->isFloatable());
    EXPECT_TRUE(toolbar->isMovable());

    // Red and green squares; a blue W whose light grey background is the button face.
    const QImage bitmap = frame->Resources().toolbar.bitmap;
    const QImage licz = CToolBar::ButtonImage(bitmap, 0, QSize(16, 15), toolbar->palette()).toImage();
    const QImage wynik = CToolBar::ButtonImage(bitmap, 2, QSize(16, 15), toolbar->palette()).toImage();
    EXPECT_EQ(licz.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(licz.pixel(15, 14), qRgb(255, 0, 0));
    EXPECT_EQ(CToolBar::ButtonImage(bitmap, 1, QSize(16, 15), toolbar->palette()).toImage().pixel(7, 7),
              qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(wynik.pixel(0, 0)), 0);
    EXPECT_EQ(wynik.pixel(1, 2), qRgb(0, 0, 255));
}

TEST_F(MainWindowTest, ToggleToolbarChecksTheMenuItem)
{
    QAction* item = frame->FindMenuItem(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(MenuItemEnabled(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(frame->ToolBar()->isVisible());
    MenuItemEnabled(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(frame->ToolBar()->isVisible());
}

// The "Opcje" commands on the menu and on the toolbar, in the three run states.
TEST_F(MainWindowTest, RunStatesEnableLiczZatrzymajAndWynik)
{
    struct Case
    {
        const char* state;
        std::function<void(CTavon_1_1View&)> enter;
        bool licz, zatrzymaj, wynik;
    };
    const std::vector<Case> cases = {
        {"empty", [](CTavon_1_1View&) {}, false, false, false},
        {"running", [](CTavon_1_1View& v) { v.SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed)); }, false,
         true, true},
        {"stopped", [](CTavon_1_1View& v) { v.RunControl().m_bRunning = 0; }, true, false, true},
    };
    for (const Case& c : cases) {
        c.enter(*view);
        EXPECT_EQ(MenuItemEnabled(ID_OPCJE_LICZ), c.licz) << c.state;
        EXPECT_EQ(MenuItemEnabled(ID_OPCJE_ZATRZYMAJ), c.zatrzymaj) << c.state;
        EXPECT_EQ(MenuItemEnabled(ID_OPCJE_WYNIK), c.wynik) << c.state;
        app->OnIdle(0);  // idle processing brings the toolbar up to date
        EXPECT_EQ(ButtonEnabled(ID_OPCJE_LICZ), c.licz) << c.state;
        EXPECT_EQ(ButtonEnabled(ID_OPCJE_ZATRZYMAJ), c.zatrzymaj) << c.state;
        EXPECT_EQ(ButtonEnabled(ID_OPCJE_WYNIK), c.wynik) << c.state;
    }
}

TEST_F(MainWindowTest, DisabledCommandsCannotBeChosen)
{
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_LICZ));  // empty
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    EXPECT_EQ(Run().m_bRunning, 0);
    EXPECT_FALSE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    EXPECT_TRUE(frame->ExecuteCommand(ID_OPCJE_LICZ));
    EXPECT_EQ(Run().m_bRunning, 1);
}

// The hook's answer for each run state and idle count, and whether it stepped.
TEST_F(MainWindowTest, IdleHookAnswersAndTicks)
{
    struct Case
    {
        const char* state;
        long count;
        bool answer;
        bool steps;
    };
    const std::vector<Case> cases = {
        {"empty", 0, true, false},   {"empty", 1, false, false},   {"empty", 2, false, false},
        {"running", 0, true, true},  {"running", 1, true, true},   {"running", 2, true, true},
        {"stopped", 0, true, false}, {"stopped", 1, false, false}, {"stopped", 2, false, false},
    };
    for (const Case& c : cases) {
        CSimulation& simulation = Simulation();
        if (std::string(c.state) != "empty") {
            view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
            Run().m_bRunning = std::string(c.state) == "running" ? 1 : 0;
        }
        const Amplitude before = simulation.Points() > 0 ? simulation.Psi()[150] : Amplitude{};
        EXPECT_EQ(app->OnIdle(c.count), c.answer) << c.state << " " << c.count;
        if (simulation.Points() > 0) {
            const bool stepped = simulation.Psi()[150].re != before.re;
            EXPECT_EQ(stepped, c.steps) << c.state << " " << c.count;
        }
    }
}

TEST_F(MainWindowTest, CaptionFollowsTheDocumentTitle)
{
    EXPECT_EQ(frame->windowTitle(), "Tavon 1.1" + kCaptionTail);

    const std::string content = "my own data\n";
    answer = QString::fromStdString(directory.Write("notes.txt", content));
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(frame->windowTitle(), "notes.txt" + kCaptionTail);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Open");

    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(frame->windowTitle(), "Tavon 1.1" + kCaptionTail);

    answer = QString::fromStdString((directory.Path() / "saved.tav").string());
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(frame->windowTitle(), "saved.tav" + kCaptionTail);
    EXPECT_EQ(dialogs.back().title, "Save As");
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "saved.tav"));
    EXPECT_TRUE(boxes.empty());
}

// Saving writes an empty file: it must never replace a file the user only opened.
TEST_F(MainWindowTest, SavingNeverEmptiesAnOpenedFile)
{
    const std::string content = "0.5 0.5 0.5\n";
    const std::string path = directory.Write("precious.pot", content);
    answer = QString::fromStdString(path);
    frame->ExecuteCommand(ID_FILE_OPEN);
    ASSERT_EQ(frame->windowTitle(), "precious.pot" + kCaptionTail);

    answer.clear();  // the save dialog comes up instead of a silent overwrite; cancel it
    frame->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, FileDialogRequest::Kind::Save);
    // Not the opened file itself: the name of a new document, in the same folder.
    EXPECT_EQ(dialogs[1].initialPath.toStdString(), (directory.Path() / "Tavon 1.1").string());
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), content);

    // A file chosen in the save dialog is written, and Ctrl+S then saves there again.
    const std::string chosen = (directory.Path() / "chosen.tav").string();
    answer = QString::fromStdString(chosen);
    frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    answer.clear();
    frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.size(), 3u) << "no dialog for a file chosen for saving";
}

TEST_F(MainWindowTest, DocumentCommandsLeaveTheSimulationRunning)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, BoundaryFixed));
    Run().m_nStepsPerFrame = 7;
    app->OnIdle(0);
    const Amplitude before = Simulation().Psi()[120];
    answer = QString::fromStdString(directory.Write("any.txt", "x"));
    frame->ExecuteCommand(ID_FILE_OPEN);
    frame->ExecuteCommand(ID_FILE_NEW);
    answer = QString::fromStdString((directory.Path() / "out.tav").string());
    frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(Run().m_bRunning, 1);
    EXPECT_EQ(Simulation().Points(), 500);
    EXPECT_EQ(Run().m_nStepsPerFrame, 7);
    EXPECT_EQ(Simulation().Psi()[120].re, before.re);
}

TEST_F(MainWindowTest, AcceleratorsBindTheStandardKeys)
{
    std::map<QString, int> bound;
    for (QAction* action : frame->actions())
        bound[action->shortcut().toString()] = action->data().toInt();
    const std::map<QString, int> expected = {
        {"Ctrl+N", ID_FILE_NEW},        {"Ctrl+O", ID_FILE_OPEN},     {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+Z", ID_EDIT_UNDO},       {"Alt+Backspace", ID_EDIT_UNDO}, {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},     {"Ctrl+C", ID_EDIT_COPY},     {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+V", ID_EDIT_PASTE},      {"Shift+Ins", ID_EDIT_PASTE}, {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},     {"Ctrl+K", ID_OPCJE_KROK},
        {"Space", ID_OPCJE_ZATRZYMAJ},  // or Licz, when Zatrzymaj is disabled
        {"Home", ID_OPCJE_OD_NOWA}};
    EXPECT_EQ(bound, expected);

    // The edit keys and F6 reach no handler and change nothing.
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    const QString title = frame->windowTitle();
    for (const int id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE,
                         ID_PREV_PANE})
        EXPECT_FALSE(frame->ExecuteCommand(id)) << id;
    EXPECT_EQ(frame->windowTitle(), title);
    EXPECT_EQ(Run().m_bRunning, 1);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainWindowTest, CtrlNKeyReachesTheNewCommand)
{
    answer = QString::fromStdString(directory.Write("key.txt", "x"));
    frame->ExecuteCommand(ID_FILE_OPEN);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(frame->windowTitle(), "Tavon 1.1" + kCaptionTail);
}

// Space stops a run and resumes it, by the commands' own rules; the menu shows Krok's key.
TEST_F(MainWindowTest, SpaceStopsAndResumesAndKrokShowsItsKey)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_Space);
    EXPECT_EQ(Run().m_bRunning, 0) << "nothing to run yet";
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    ASSERT_EQ(Run().m_bRunning, 1);
    for (const int expected : {0, 1, 0}) {
        QTest::keyClick(frame, Qt::Key_Space);
        EXPECT_EQ(Run().m_bRunning, expected);
    }

    std::map<int, QString> shown;
    for (QAction* item : frame->menuBar()->findChildren<QAction*>())
        if (!item->shortcut().isEmpty())
            shown[item->data().toInt()] = item->shortcut().toString();
    EXPECT_EQ(shown, (std::map<int, QString>{{ID_OPCJE_KROK, "Ctrl+K"}, {ID_OPCJE_OD_NOWA, "Home"}}));
}

// Ctrl+K has one owner: with the menu bar in focus (after a menu was used from the keyboard)
// it still steps one redraw interval, where two owners made Qt's shortcut ambiguous.
TEST_F(MainWindowTest, CtrlKStepsAlsoWithTheMenuBarInFocus)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    // Its menu opened while running shows Krok disabled; closed, the key still works.
    QMenu* options = frame->FindMenuItem(ID_OPCJE_KROK)->associatedObjects().isEmpty()
                         ? nullptr
                         : qobject_cast<QMenu*>(frame->FindMenuItem(ID_OPCJE_KROK)->associatedObjects().front());
    ASSERT_NE(options, nullptr);
    emit options->aboutToShow();
    EXPECT_FALSE(frame->FindMenuItem(ID_OPCJE_KROK)->isEnabled());
    emit options->aboutToHide();
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ));
    Run().m_nStepsPerFrame = 5;
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const auto before = Simulation().StepCount();
    for (QWidget* focus : {static_cast<QWidget*>(view), static_cast<QWidget*>(frame->menuBar())}) {
        focus->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    }
    EXPECT_EQ(Simulation().StepCount(), before + 10);
}

TEST_F(MainWindowTest, ZakonczClosesTheWindowWithoutAsking)
{
    view->SetUp(SetUpRequest::ForPreset(PresetKind::Oscillator, 400, 10.0, BoundaryFixed));
    ASSERT_TRUE(frame->isVisible());
    frame->FindMenuItem(ID_APP_EXIT)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainWindowTest, RecentFilesAreKeptInTheSettings)
{
    std::vector<std::string> paths;
    for (int n = 0; n < 5; ++n) {
        paths.push_back(directory.Write("file" + std::to_string(n) + ".txt", "x"));
        answer = QString::fromStdString(paths.back());
        frame->ExecuteCommand(ID_FILE_OPEN);
    }
    app->ExitInstance();
    QSettings settings("Local AppWizard-Generated Applications", "Tavon_1_1");
    settings.beginGroup("Recent File List");
    EXPECT_EQ(settings.value("File1").toString().toStdString(), paths[4]);
    EXPECT_EQ(settings.value("File2").toString().toStdString(), paths[3]);
    EXPECT_EQ(settings.value("File4").toString().toStdString(), paths[1]);
    EXPECT_FALSE(settings.contains("File5"));
}

// Settings that cannot be read are left alone: the program starts with an empty list and
// does not replace the file at the end.
TEST(SettingsTest, UnreadableSettingsFileIsLeftIntact)
{
    const QString file =
        QSettings("Local AppWizard-Generated Applications", "Tavon_1_1").fileName();
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray garbage("[Recent File List\nFile1=\x01\x02\xff\n\x00\x00binary", 30);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(garbage);
    }
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    {
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.RecentFileList()->Files().isEmpty());
        app.AddToRecentFileList("/tmp/some.txt");
        app.ExitInstance();
    }
    SetMessageBoxInterceptor(nullptr);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), garbage);
    in.close();
    QFile::remove(file);

    // A missing file is no problem: the list starts empty and is written at the end.
    CTavon_1_1App fresh;
    ASSERT_TRUE(fresh.InitInstance());
    fresh.AddToRecentFileList("/tmp/other.txt");
    fresh.ExitInstance();
    EXPECT_EQ(QSettings("Local AppWizard-Generated Applications", "Tavon_1_1")
                  .value("Recent File List/File1")
                  .toString(),
              "/tmp/other.txt");
}

// The settings file is the program's only while it holds nothing the program did not write.
// Anything else is left byte for byte as it was; the values that could be read are used for
// the run, and a named pipe in its place does not block the start.
TEST(SettingsTest, OnlyAFileOfTheProgramsOwnIsWrittenBack)
{
    const QString file = QSettings("Local AppWizard-Generated Applications", "Tavon_1_1").fileName();
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray own = "[Recent%20File%20List]\nFile1=/tmp/a.txt\nFile2=/tmp/b.txt\n";
    struct Case
    {
        const char* name;
        QByteArray content;
        QStringList list;  // the recent files read for the run
        bool written;
        bool readOnly = false;  // the user took the write permissions away
    };
    const std::vector<Case> cases = {
        {"own", own, {"/tmp/a.txt", "/tmp/b.txt"}, true},
        {"binary bytes appended", own + QByteArray("\x01\x02\xff\x00\x00junk", 10),
         {"/tmp/a.txt", "/tmp/b.txt"}, false},
        {"a key of somebody else", own + "[Other]\nsetting=1\n", {"/tmp/a.txt", "/tmp/b.txt"}, false},
        {"written by hand", "[Recent%20File%20List]\nFile1 = /tmp/a.txt\n", {"/tmp/a.txt"}, false},
        {"read-only", own, {"/tmp/a.txt", "/tmp/b.txt"}, false, true},
    };
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    for (const Case& c : cases) {
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.content);
        }
        QFile::setPermissions(file, c.readOnly ? readable : readable | QFileDevice::WriteOwner);
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance()) << c.name;
        EXPECT_EQ(app.RecentFileList()->Files(), c.list) << c.name;
        app.AddToRecentFileList("/tmp/new.txt");
        app.ExitInstance();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray after = in.readAll();
        if (c.written) {
            EXPECT_EQ(QSettings("Local AppWizard-Generated Applications", "Tavon_1_1")
                          .value("Recent File List/File1").toString(), "/tmp/new.txt") << c.name;
        } else {
            EXPECT_EQ(after, c.content) << c.name;
        }
        EXPECT_EQ(QFileInfo(file).permissions() & 0x7077,  // owner, group, others
                  c.readOnly ? readable : readable | QFileDevice::WriteOwner) << c.name;
    }

    // A named pipe without a writer: opening it for reading would wait for good.
    QFile::remove(file);
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    {
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.RecentFileList()->Files().isEmpty());
        app.AddToRecentFileList("/tmp/new.txt");
        app.ExitInstance();
    }
    EXPECT_FALSE(QFileInfo(file).isFile()) << "still the pipe, not replaced";
    QFile::remove(file);
    SetMessageBoxInterceptor(nullptr);
}

class AppWithArguments : public CTavon_1_1App
{
public:
    explicit AppWithArguments(QStringList arguments) : m_arguments(std::move(arguments)) {}
    QStringList CommandLineArguments() const override { return m_arguments; }

private:
    QStringList m_arguments;
};

class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMessageBoxInterceptor([this](const MessageBoxRequest& box) { boxes.push_back(box); });
    }
    void TearDown() override { SetMessageBoxInterceptor(nullptr); }

    std::vector<MessageBoxRequest> boxes;
    TempDirectory directory;
};

// A file named on the command line that cannot be opened ends the start-up without a window
// and with a non-zero exit status.
TEST_F(StartUpTest, UnopenableFileOnTheCommandLineFailsTheStartUp)
{
    for (const std::string& path :
         {(directory.Path() / "gone.txt").string(), directory.Path().string()}) {
        AppWithArguments app({"tavon", QString::fromStdString(path)});
        EXPECT_EQ(app.Run(), 1) << path;
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith("Failed to open document.")) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].caption, "Tavon_1_1");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
        boxes.clear();
    }
}

// A name from an old archive, with a byte that is not UTF-8, opens the file it names.
TEST_F(StartUpTest, FileNamesThatAreNotUtf8OpenTheirFile)
{
    const std::string path = directory.Write("lekcja\xb1.pot", "1 2 3\n");
    std::string program = "tavon";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    CWinApp::SetProcessArguments(2, argv);
    CTavon_1_1App app;
    const bool started = app.InitInstance();
    CWinApp::SetProcessArguments(0, nullptr);
    ASSERT_TRUE(started);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), "lekcja\\xB1.pot" + kCaptionTail);
    EXPECT_EQ(app.m_pMainWnd->GetActiveDocument()->GetPathName().toStdU16String(),
              DecodeNativeBytes(path));
    app.ExitInstance();
}

TEST_F(StartUpTest, FileOnTheCommandLineTitlesTheDocumentAndIsNotRead)
{
    const std::string path = directory.Write("lesson 3.pot", "1 2 3\n");
    AppWithArguments app({"tavon", QString::fromStdString(path)});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), "lesson 3.pot" + kCaptionTail);
    EXPECT_TRUE(app.m_pMainWnd->isVisible());
    auto* view = dynamic_cast<CTavon_1_1View*>(app.m_pMainWnd->GetActiveView());
    EXPECT_EQ(view->Simulation().Points(), 0) << "nothing is read from the document";
    app.ExitInstance();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace

// Every setting the program keeps survives a restart: each key set to a value other than its
// default, written at the end and read back by the next start (a key the store does not know
// would make the file foreign, and it would never be written again).
TEST(SettingsTest, EveryKeyIsReadBackAfterARestart)
{
    const QString file = QSettings("Local AppWizard-Generated Applications", "Tavon_1_1").fileName();
    QFile::remove(file);
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    for (int round = 0; round < 2; ++round) {
        const int value = round == 0 ? 1 : 0;  // on, then off again: both written back
        {
            CTavon_1_1App app;
            ASSERT_TRUE(app.InitInstance());
            for (const QString& entry : kSettingsEntries)
                app.WriteProfileInt(kSettingsSection, entry, value);
            app.AddToRecentFileList(round == 0 ? "/tmp/first.txt" : "/tmp/second.txt");
            app.ExitInstance();
        }
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance());
        for (const QString& entry : kSettingsEntries)
            EXPECT_EQ(app.GetProfileInt(kSettingsSection, entry, 7), value) << entry.toStdString();
        EXPECT_EQ(app.RecentFileList()->Files().value(0), round == 0 ? "/tmp/first.txt" : "/tmp/second.txt");
        app.ExitInstance();
    }
    QFile::remove(file);
    SetMessageBoxInterceptor(nullptr);
}

// The manual page's FILES section names every key the program keeps, so that a new setting
// is not left out of it.
TEST(SettingsTest, TheManualPageNamesEveryKey)
{
    QFile page(TAVON_MANUAL_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const QString files = text.mid(text.indexOf(".SH FILES"));
    for (const QString& entry : kSettingsEntries)
        EXPECT_TRUE(files.contains(QRegularExpression("\\b" + entry + "\\b"))) << entry.toStdString();
}

// A file as the program writes it today, every key in it (with an '@' in a path and a path
// that needs quotes), is still the program's own: read in full and written back.
TEST(SettingsTest, TodaysFileIsStillTheProgramsOwn)
{
    const QString file = QSettings("Local AppWizard-Generated Applications", "Tavon_1_1").fileName();
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray today = "[Recent%20File%20List]\nFile1=/tmp/lesson@school/a.txt\n"
                             "File2=\"@@home/b, c.txt\"\n\n[Settings]\nEnergyLevels=1\n"
                             "MomentumPanel=1\nPhaseColours=1\nRealAndImaginary=1\nStatusBar=1\n"
                             "TeachingView=1\n";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(today);
    }
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    {
        CTavon_1_1App app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.RecentFileList()->Files(),
                  QStringList({"/tmp/lesson@school/a.txt", "@home/b, c.txt"}));
        int read = 0;
        for (const QString& entry : kSettingsEntries) {
            if (!today.contains((entry + "=").toUtf8()))
                continue;  // a key that came after today's file was written
            EXPECT_EQ(app.GetProfileInt(kSettingsSection, entry, 0), 1) << entry.toStdString();
            ++read;
        }
        EXPECT_EQ(read, 6) << "every key of today's file is still the program's";
        app.WriteProfileInt(kSettingsSection, kEnergyLevelsEntry, 0);
        app.ExitInstance();
    }
    EXPECT_EQ(QSettings("Local AppWizard-Generated Applications", "Tavon_1_1")
                  .value("Settings/EnergyLevels").toInt(), 0) << "written back";
    QFile::remove(file);
    SetMessageBoxInterceptor(nullptr);
}

// Values of a form the program never writes are ignored before Qt's parser sees them: a
// variant that would read as 1, a list nested 25000 deep (once a stack overflow at start), a
// variant continued on the next line. The window starts, and the file stays as it is.
TEST(SettingsTest, ForeignValueFormsAreIgnoredAndTheFileKept)
{
    const QString file = QSettings("Local AppWizard-Generated Applications", "Tavon_1_1").fileName();
    QDir().mkpath(QFileInfo(file).path());
    QByteArray nested = "@Variant(";
    for (int depth = 0; depth < 25000; ++depth)
        nested += "\\0\\0\\0\\t\\0\\0\\0\\x1";  // a list of one element
    nested += "\\0\\0\\0\\x2\\0\\0\\0\\x1)";  // the int 1
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"a variant", "TeachingView=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"},
        {"a quoted variant", "TeachingView=\"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\"\n"},
        {"a variant in a list", "TeachingView=0, @Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"},
        {"nested lists", "TeachingView=" + nested + "\n"},
        {"a continued line", "TeachingView=\\\n@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"},
    };
    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});
    for (const auto& [name, line] : cases) {
        const QByteArray content = "[Settings]\nStatusBar=1\n" + line;
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(content);
        }
        {
            CTavon_1_1App app;
            ASSERT_TRUE(app.InitInstance()) << name;
            EXPECT_EQ(app.GetProfileInt(kSettingsSection, kTeachingViewEntry, 0), 0) << name;
            EXPECT_EQ(app.GetProfileInt(kSettingsSection, kStatusBarEntry, 0), 1) << name;
            app.AddToRecentFileList("/tmp/new.txt");
            app.ExitInstance();
        }
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), content) << name;
    }
    QFile::remove(file);
    SetMessageBoxInterceptor(nullptr);
}
