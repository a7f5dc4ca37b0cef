// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation: which language a user gets, every text of the window in English
// once it is loaded and Polish again without it, and dialog texts that fit their controls in
// both languages.

#include "AppFixture.h"

#include "resources/DialogResources.h"
#include "resources/MainFrameResources.h"
#include "resources/Resource.h"
#include "dialogs/DialogOdsw.h"
#include "dialogs/DialogPaczka.h"
#include "dialogs/DialogMetoda.h"
#include "dialogs/DialogStan.h"
#include "dialogs/DialogPar.h"
#include "dialogs/DialogTempo.h"
#include "dialogs/Dialoddowpot.h"
#include "dialogs/Dialogbar.h"
#include "dialogs/DiaolgOscy.h"
#include "framework/DialogLabel.h"
#include "framework/FrameworkIds.h"
#include "framework/GroupFrame.h"
#include "io/PotentialFileLoad.h"
#include "sim/HalfBoxReport.h"
#include "translations/UiTranslation.h"
#include "view/StatusLine.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

// Every test leaves the program's own language behind it.
class TranslationTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT has ended the test body early, so a test that stops halfway
    // in English doesn't pass English texts on to the next test in the process.
    void TearDown() override { InstallTranslation(UiLanguage::Polish); }
};

// Both inputs go in as arguments, so the cases set no environment variable and load no
// translation.
TEST(LanguageChoiceTest, EnglishOnlyForAnEnglishPreferenceUnderARealLocale)
{
    struct Case
    {
        const char* messagesLocale;  // LC_ALL, else LC_MESSAGES, else LANG
        QStringList uiLanguages;     // as QLocale::system().uiLanguages() gives them
        UiLanguage expected;
    };
    // The rows fix an order of decisions. A C or POSIX locale gives Polish whatever the list says.
    // Otherwise the list is read from the front and the first language with a translation wins:
    // {"de", "en"} passes over German and gives English, while {"pl", "en"} stops at Polish. A
    // list with no match, such as {"de-DE", "de"}, falls back to Polish. The list also outranks
    // the locale's own language, as pl_PL with {"en", "en-US"} shows.
    const std::vector<Case> cases = {
        {"", {}, UiLanguage::Polish},
        {"C", {"C"}, UiLanguage::Polish},
        {"POSIX", {"C"}, UiLanguage::Polish},
        {"C.UTF-8", {"C"}, UiLanguage::Polish},
        {"C", {"en", "en-US"}, UiLanguage::Polish},  // LANGUAGE=en counts for no C locale
        {"en_GB.UTF-8", {"en-GB", "en-Latn-GB", "en"}, UiLanguage::English},
        {"en_US.UTF-8", {"en-US", "en"}, UiLanguage::English},
        {"pl_PL.UTF-8", {"pl-PL", "pl"}, UiLanguage::Polish},
        {"pl_PL.UTF-8", {"en", "en-US"}, UiLanguage::English},  // LANGUAGE=en
        {"en_US.UTF-8", {"pl", "en"}, UiLanguage::Polish},       // LANGUAGE=pl:en
        {"de_DE.UTF-8", {"de-DE", "de"}, UiLanguage::Polish},
        {"de_DE.UTF-8", {"de", "en"}, UiLanguage::English},  // LANGUAGE=de:en
    };
    for (const Case& c : cases) {
        // All rows share this one assertion, so the message prints the row's inputs to tell which
        // one failed.
        EXPECT_EQ(ChooseUiLanguage(c.messagesLocale, c.uiLanguages), c.expected)
            << c.messagesLocale << " " << c.uiLanguages.join(',').toStdString();
    }
}

// The languages are the translations built in: a third needs its file and nothing else.
TEST(LanguageChoiceTest, TheLanguagesAreTheTranslationsBuiltIn)
{
    // The order is checked too: Polish comes first, then English. The size is asserted because the
    // next lines index into the vector.
    const std::vector<UiLanguage> available = AvailableUiLanguages();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0], UiLanguage::Polish);
    EXPECT_EQ(available[1], UiLanguage::English);

    // The third argument takes the place of the built-in list, so German can be offered to the
    // choice without a translation file for it.
    const std::vector<UiLanguage> withGerman = {UiLanguage::Polish, UiLanguage::English, {"de"}};
    EXPECT_EQ(ChooseUiLanguage("de_DE.UTF-8", {"de-DE", "de"}, withGerman).code, "de");
    // French isn't offered, so the second preference decides. The German locale alone doesn't
    // bring in German, although it is on offer here.
    EXPECT_EQ(ChooseUiLanguage("de_DE.UTF-8", {"fr", "en"}, withGerman), UiLanguage::English);
    // The C locale rule holds even when the preferred language is available.
    EXPECT_EQ(ChooseUiLanguage("C", {"de"}, withGerman), UiLanguage::Polish);
    EXPECT_FALSE(InstallTranslation({"de"}));  // no such file: the texts stay the program's own
}

// The texts of a menu tree, depth first.
void CollectMenuTexts(const std::vector<MenuEntry>& menu, QStringList& texts)
{
    // An entry's own text goes in before those of its submenu. The order depends only on the
    // menu's structure, so lists collected in two languages can be compared index by index.
    for (const MenuEntry& entry : menu) {
        if (entry.separator)
            continue;
        texts << entry.text;
        CollectMenuTexts(entry.items, texts);
    }
}

// Every text of the frame and of the dialog templates, in a fixed order.
QStringList ResourceTexts()
{
    // The resources are fetched anew on each call, because the texts follow the translation
    // installed at that moment. Call this after InstallTranslation, not before.
    const FrameResources frame = MainFrameResources();
    QStringList texts;
    CollectMenuTexts(frame.menu, texts);
    texts << frame.DocumentField(0);
    for (const auto& [id, text] : frame.strings)
        texts << text;
    // The two dialog tests further down repeat this list of ids. A new dialog has to be added to
    // all three, or part of its checks is left out without any failure.
    for (int id : {IDD_ODSW, IDD_OSCY, IDD_BAR, IDD_DOWPOT, IDD_PAR, IDD_TEMPO, IDD_PACZKA, IDD_STAN, IDD_METODA}) {
        const DialogTemplate dialog = DialogResource(id);
        texts << dialog.caption;
        for (const DialogControl& control : dialog.controls)
            texts << control.text;
    }
    return texts;
}

// The core's texts, as the front ends show them.
std::vector<std::string> CoreTexts()
{
    // Index 0 is the report, and indices 1 to 3 follow the order of the outcomes below. The test
    // relies on this when it expects the text for TooFewValues at index 3.
    std::vector<std::string> texts = {FormatHalfBoxReport(0.25, 0.75)};
    for (PotentialFileOutcome outcome :
         {PotentialFileOutcome::Capped, PotentialFileOutcome::NotOpened,
          PotentialFileOutcome::TooFewValues})
        texts.push_back(MessageText(MessageFor(outcome)));
    return texts;
}

// Takes the texts three times: in Polish as the reference, in English to compare entry by entry,
// and in Polish again to show that nothing of the English stays behind. The first pass needs
// Polish to be active at the start, which the fixture's TearDown ensures after each of its tests.
TEST_F(TranslationTest, EveryResourceTextIsTranslatedAndPolishComesBack)
{
    const QStringList polish = ResourceTexts();
    const std::vector<std::string> polishCore = CoreTexts();
    ASSERT_TRUE(InstallTranslation(UiLanguage::English));
    const QStringList english = ResourceTexts();
    const std::vector<std::string> englishCore = CoreTexts();

    // Texts that are names, symbols or English in the original stay as they are.
    const std::set<QString> same = {"&Toolbar", "OK", "Cancel", "Help", "J=", "K=", "V=", "m=", ""};
    // The loop uses one index for both lists, so a difference in length has to end the test here.
    ASSERT_EQ(english.size(), polish.size());
    for (qsizetype i = 0; i < polish.size(); ++i) {
        // The check works both ways: a text outside the list must change, and a text on it must
        // not. A new text that reads the same in both languages therefore has to be added to the
        // list.
        if (same.count(polish[i]) != 0 || polish[i] == ApplicationName())
            EXPECT_EQ(english[i], polish[i]);
        else
            EXPECT_NE(english[i], polish[i]) << "not translated: " << polish[i].toStdString();
    }
    ASSERT_EQ(englishCore.size(), polishCore.size());
    for (std::size_t i = 0; i < polishCore.size(); ++i)
        EXPECT_NE(englishCore[i], polishCore[i]);
    // The two halves passed in by CoreTexts, 0.25 and 0.75, must come through the translation
    // unchanged and in the same order.
    EXPECT_EQ(englishCore[0], "Sum of |ψ|² over the first half of the box:0.25\n"
                              "Sum of |ψ|² over the second half of the box:0.75");
    EXPECT_EQ(englishCore[3], "At least 300 numbers must be entered");
    EXPECT_EQ(MessageText(MessageFor(PotentialFileOutcome::Loaded)), "");  // no message

    // Going back to the program's own language must report success as well.
    ASSERT_TRUE(InstallTranslation(UiLanguage::Polish));
    EXPECT_EQ(ResourceTexts(), polish);
    EXPECT_EQ(CoreTexts(), polishCore);
}

TEST_F(TranslationTest, StatusLineSpeaksTheLanguage)
{
    // Value-initialised, so the time, the step and both shares print as zero. Only the total is
    // set, to give the "total 1" at the end of the expected text.
    Observables observables{};
    observables.total = 1.0;
    StatusWarnings warnings;
    warnings.diverged = true;
    const QString polish = FormatStatusLine(observables, 1.0, warnings);
    ASSERT_TRUE(InstallTranslation(UiLanguage::English));
    const QString english = FormatStatusLine(observables, 1.0, warnings);
    EXPECT_TRUE(polish.contains("krok 0") && polish.contains("UWAGA: obliczenia rozbiezne"));
    // The opening is compared with its exact spacing and number format, and the next check pins
    // the warning to the very end of the line.
    EXPECT_TRUE(english.startsWith("t = 0   step 0   left 0.0 %   right 0.0 %   total 1"))
        << english.toStdString();
    EXPECT_TRUE(english.endsWith("WARNING: the computation diverges")) << english.toStdString();
}

// The running window, started with the English translation loaded.
class EnglishWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, so that the window is built with English already
        // active. If it fails, the test body is skipped.
        ASSERT_TRUE(InstallTranslation(UiLanguage::English));
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the fixture is taken down before the language changes back.
        AppFixture::TearDown();
        InstallTranslation(UiLanguage::Polish);
    }
};

TEST_F(EnglishWindowTest, MenusTitleToolTipsAndBoxesAreEnglish)
{
    QStringList menus;
    for (QAction* action : frame->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"&File", "&View", "&Options"}));
    // Only the end is compared, since the title may carry other text in front.
    EXPECT_TRUE(frame->windowTitle().endsWith(
        "Time evolution of a one-dimensional Gaussian wave packet"))
        << frame->windowTitle().toStdString();
    QStringList tips;
    // Separators are actions of the toolbar too, but have no tip worth comparing.
    for (QAction* action : frame->findChild<QToolBar*>()->actions()) {
        if (!action->isSeparator())
            tips << action->toolTip();
    }
    EXPECT_EQ(tips, QStringList({"Run", "Stop", "Result"}));

    // The oscillator's help, then the result box.
    RunCommand(ID_PLIK_OSCYLATOR, [](CDialog& dialog) {
        // The click raises the help box while the dialog is open; accept() then ends the dialog so
        // that the command can finish.
        QTest::mouseClick(dialog.GetDlgItem(IDC_POMOC), Qt::LeftButton);
        dialog.accept();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Help");
    EXPECT_TRUE(boxes[0].text.startsWith("J - the number of intervals")) << boxes[0].text.toStdString();
    // Emptied so that the count of one below can only come from the result command.
    boxes.clear();
    ASSERT_TRUE(frame->ExecuteCommand(ID_OPCJE_WYNIK));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Result");
    EXPECT_TRUE(boxes[0].text.startsWith("Sum of |ψ|² over the first half of the box:"));
}

// Every dialog of the program, as the view opens it.
std::unique_ptr<CDialog> MakeDialog(int id)
{
    // The default branch serves IDD_PACZKA, and would also catch an id without a case, so a new
    // dialog needs its own line here.
    switch (id) {
    case IDD_ODSW: return std::make_unique<CDialogOdsw>();
    case IDD_OSCY: return std::make_unique<CDiaolgOscy>();
    case IDD_BAR: return std::make_unique<CDialogbar>();
    case IDD_DOWPOT: return std::make_unique<CDialoddowpot>();
    case IDD_PAR: return std::make_unique<CDialogPar>();
    case IDD_TEMPO: return std::make_unique<CDialogTempo>();
    case IDD_STAN: return std::make_unique<CDialogStan>();
    case IDD_METODA: return std::make_unique<CDialogMetoda>();
    default: return std::make_unique<CDialogPaczka>();
    }
}

// The room a control leaves for its text, and the width its text needs, in pixels.
struct TextRoom
{
    int available;
    int needed;
};

// Gives nothing for a widget whose text isn't measured, such as an edit field or an empty label.
// The width needed is that of the text on a single line, and an & mnemonic counts as a character.
std::optional<TextRoom> RoomOf(QWidget* widget)
{
    QStyle* style = widget->style();
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty())
        return TextRoom{label->contentsRect().width(), metrics.horizontalAdvance(label->text())};
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The style knows how much of the button its indicator or frame takes up, so the room is
        // asked for by kind of button instead of using the full width.
        const QStyle::SubElement contents = qobject_cast<QRadioButton*>(button) != nullptr
                                                ? QStyle::SE_RadioButtonContents
                                                : QStyle::SE_PushButtonContents;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return TextRoom{style->subElementRect(contents, &option, button).width(),
                        metrics.horizontalAdvance(button->text())};
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget); group != nullptr && !group->title().isEmpty()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // With a group 100 pixels wide and a title starting at 8, the room is 92.
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title starts inside the frame; what runs past the frame's right edge is cut.
        return TextRoom{group->width() - title.left(), metrics.horizontalAdvance(group->title())};
    }
    return std::nullopt;
}

TEST_F(TranslationTest, EveryDialogTextFitsItsControlInBothLanguages)
{
    for (UiLanguage language : {UiLanguage::Polish, UiLanguage::English}) {
        ASSERT_TRUE(InstallTranslation(language));
        for (int id : {IDD_ODSW, IDD_OSCY, IDD_BAR, IDD_DOWPOT, IDD_PAR, IDD_TEMPO, IDD_PACZKA, IDD_STAN, IDD_METODA}) {
            // Built anew for each language, after the translation is installed, so that its
            // controls get their texts in that language.
            std::unique_ptr<CDialog> dialog = MakeDialog(id);
            dialog->Create();
            int checked = 0;
            for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const std::optional<TextRoom> room = RoomOf(control);
                if (!room)
                    continue;
                ++checked;
                // An exact fit passes. The message prints both the text and title properties,
                // because a label or button has only the first and a group box only the second;
                // the missing one prints as nothing.
                EXPECT_LE(room->needed, room->available)
                    << (language == UiLanguage::English ? "English" : "Polish") << " dialog "
                    << id << ": " << control->metaObject()->className() << " \""
                    << control->property("text").toString().toStdString()
                    << control->property("title").toString().toStdString() << "\"";
            }
            // Guards against an empty pass: if the search found no controls, the loop above would
            // check nothing and still succeed.
            EXPECT_GE(checked, 3) << "dialog " << id;
            dialog->close();
        }
    }
}

// No text touches a frame or an edge: a label keeps a gap to the control beside it, a group's
// title sits inside its box and away from the dialog's edge, and the radio buttons of a group
// lie below the frame's top line, in both languages.
TEST_F(TranslationTest, NoDialogTextTouchesAFrameOrAnEdge)
{
    for (UiLanguage language : {UiLanguage::Polish, UiLanguage::English}) {
        ASSERT_TRUE(InstallTranslation(language));
        const char* name = language == UiLanguage::English ? "English" : "Polish";
        for (int id : {IDD_ODSW, IDD_OSCY, IDD_BAR, IDD_DOWPOT, IDD_PAR, IDD_TEMPO, IDD_PACZKA, IDD_STAN, IDD_METODA}) {
            std::unique_ptr<CDialog> dialog = MakeDialog(id);
            dialog->Create();
            const auto groups = dialog->findChildren<CGroupFrame*>(Qt::FindDirectChildrenOnly);
            const auto labels = dialog->findChildren<CDialogLabel*>(Qt::FindDirectChildrenOnly);
            EXPECT_FALSE(groups.isEmpty() && labels.isEmpty()) << "dialog " << id;
            // Stricter than the fit test above: the text must also leave kRightGap free at the
            // label's right side.
            for (const CDialogLabel* label : labels) {
                EXPECT_LE(label->TextWidth(), label->width() - CDialogLabel::kRightGap)
                    << name << " dialog " << id << ": \"" << label->text().toStdString() << "\"";
            }
            for (const CGroupFrame* group : groups) {
                if (group->title().isEmpty())
                    continue;
                // TitleRect is relative to the group, so it is moved by the group's position into
                // the dialog's coordinates, where the edges and radio buttons are measured.
                const QRect title = group->TitleRect().translated(group->pos());
                EXPECT_GE(title.left(), 2) << name << " dialog " << id;
                // QRect::right() is left + width - 1. A group at x = 10 with width 100 ends at
                // 109, so its title may reach 107 at most.
                EXPECT_LE(title.right(), group->geometry().right() - 2) << name << " dialog " << id;
                const int frameTop = group->FrameRect().translated(group->pos()).top();
                for (const QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
                    // A radio button belongs to the group whose rectangle encloses it completely;
                    // the others are left to their own group's turn.
                    if (!group->geometry().contains(radio->geometry()))
                        continue;
                    // With the frame's top line at 20, a radio button may start at 22 or lower.
                    EXPECT_GE(radio->geometry().top(), frameTop + 2)
                        << name << " dialog " << id << ": \"" << radio->text().toStdString() << "\"";
                    EXPECT_GE(radio->geometry().left(), group->x() + 2) << name << " dialog " << id;
                }
            }
            dialog->close();
        }
    }
}

}  // namespace
