// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter dialogs: templates, data exchange with its messages, radio buttons, help,
// and the keyboard and mouse.

#include "resources/Resource.h"
#include "dialogs/DiaolgOscy.h"
#include "dialogs/DialogOdsw.h"
#include "dialogs/DialogJednostki.h"
#include "dialogs/DialogPaczka.h"
#include "dialogs/DialogPar.h"
#include "dialogs/UnitsHint.h"
#include "dialogs/Dialogbar.h"
#include "framework/DataExchange.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Every dialog with the pre-filled values the view gives it at first.
std::unique_ptr<CDialog> MakeDialog(int id)
{
    // The values lie inside the ranges the dialogs accept, so a test can change one field and save
    // without another field raising a message. The barrier dialog needs this: its own default J is
    // 0, below the smallest accepted 300.
    switch (id) {
    case IDD_ODSW: {
        auto dialog = std::make_unique<CDialogOdsw>();
        dialog->m_nEvery = 10;
        return dialog;
    }
    case IDD_OSCY: {
        auto dialog = std::make_unique<CDiaolgOscy>();
        dialog->m_nJ = 400;
        dialog->m_dK = 10.0;
        dialog->m_nBoundary = 0;
        return dialog;
    }
    case IDD_BAR: {
        auto dialog = std::make_unique<CDialogbar>();
        dialog->m_nJ = 500;
        dialog->m_dV = 0.8;
        dialog->m_nBoundary = 0;
        return dialog;
    }
    case IDD_JEDNOSTKI: {
        auto dialog = std::make_unique<CDialogJednostki>();
        dialog->m_bPhysical = true;
        dialog->m_dBoxLength = 1.0;
        return dialog;
    }
    default: {
        // Any id without a case of its own ends here, not only IDD_PAR, so a new dialog needs a
        // case above or its tests will silently run against CDialogPar.
        auto dialog = std::make_unique<CDialogPar>();
        dialog->m_dStep = 7.3e-07;
        dialog->m_dStart = 0.25;
        dialog->m_nBoundary = 0;
        return dialog;
    }
    }
}

// The member a field is bound to, as a number.
double Member(CDialog& dialog, int field)
{
    // The dialog's type picks the member, and the field id matters only where two numbers are
    // bound. There one id is compared and any other id falls to the second member, so a wrong id
    // gives a plausible number instead of an error.
    if (auto* d = dynamic_cast<CDialogOdsw*>(&dialog))
        return d->m_nEvery;
    if (auto* d = dynamic_cast<CDiaolgOscy*>(&dialog))
        return field == IDC_J ? d->m_nJ : d->m_dK;
    if (auto* d = dynamic_cast<CDialogbar*>(&dialog))
        return field == IDC_J ? d->m_nJ : d->m_dV;
    if (auto* d = dynamic_cast<CDialogJednostki*>(&dialog))
        return d->m_dBoxLength;
    // A cast to a reference throws std::bad_cast on failure, so a dialog of a type not handled
    // here fails the test instead of being read through a null pointer.
    auto& d = dynamic_cast<CDialogPar&>(dialog);
    return field == IDC_STEP ? d.m_dStep : d.m_dStart;
}

// Null when the control with this id is not a line edit. The help test relies on that to find out
// whether a dialog has a J field; the other callers use the result unchecked and must pass an id
// their dialog has.
QLineEdit* Edit(CDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

// Collects message box requests, so a test can check their text, caption, icon and owner.
// GoogleTest builds a new fixture for every test, so the list starts empty, but a test that loops
// over several dialogs has to clear it itself.
class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMessageBoxInterceptor([this](const MessageBoxRequest& box) { boxes.push_back(box); });
    }
    // The interceptor captures this fixture by pointer, so it must be removed before the fixture
    // is destroyed, or a later message box would write into a dead object.
    void TearDown() override { SetMessageBoxInterceptor(nullptr); }

    std::vector<MessageBoxRequest> boxes;
};

// One field's text and what saving it gives: the value stored, or the exact message.
struct ExchangeCase
{
    int dialog;
    int field;
    const char* text;
    // The alternative held decides which outcome is checked: a double means the text is accepted
    // and stored as that value, a string means it is refused with exactly that message.
    std::variant<double, const char*> expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ExchangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExchangeCase& c, std::ostream* out)
{
    *out << "dialog " << c.dialog << ", field " << c.field << ", \"" << c.text << "\"";
}

class DataExchangeTest : public DialogFixture, public ::testing::WithParamInterface<ExchangeCase>
{
};

TEST_P(DataExchangeTest, SavesTheValueOrShowsTheMessage)
{
    const ExchangeCase& c = GetParam();
    const std::unique_ptr<CDialog> dialog = MakeDialog(c.dialog);
    dialog->Create();
    // The text is set directly instead of typed, so no filtering of keystrokes can alter it and
    // the exchange gets the string exactly as the table has it.
    Edit(*dialog, c.field)->setText(QString::fromUtf8(c.text));
    const bool saved = dialog->UpdateData(true);
    if (const double* value = std::get_if<double>(&c.expected)) {
        EXPECT_TRUE(saved);
        // The streamed operand is evaluated only when the expectation fails, that is when the list
        // has an element, so front() is never called on an empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
        EXPECT_EQ(Member(*dialog, c.field), *value);
    } else {
        EXPECT_FALSE(saved);
        // This has to be a fatal assertion, because the lines after it index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), std::get<const char*>(c.expected));
        EXPECT_EQ(boxes[0].caption, "Tavon_1_1");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(boxes[0].owner, dialog.get());
        QLineEdit* field = Edit(*dialog, c.field);
        // After a refusal the field has the focus with its whole text selected, so the next key
        // typed replaces the bad entry. QWidget::focusWidget() gives the dialog's own focus child
        // and works even if the window is not the active one.
        EXPECT_EQ(dialog->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_TRUE(dialog->isVisible());
    }
}

// Two kinds of refusal: these first two messages are for text that does not read as a number of
// the field's kind, the ones below for a number that reads well but lies outside the field's
// range. The limits themselves are accepted, as the rows for 300 and 5000 or -10 and 10 show.
constexpr const char* kInteger = "Please enter an integer.";
constexpr const char* kNumber = "Please enter a number.";
constexpr const char* kEvery = "Please enter an integer between 1 and 1000.";
constexpr const char* kJ = "Please enter an integer between 300 and 5000.";
constexpr const char* kK = "Please enter a number between 0 and 50.";
constexpr const char* kV = "Please enter a number between -10 and 10.";
constexpr const char* kStep = "Please enter a number between 0 and 1.";
constexpr const char* kStart = "Please enter a number between 0.1 and 0.9.";
constexpr const char* kLength = "Please enter a number between 0.001 and 1000000000.";

// The rows also fix the edges of parsing. A signed zero ("-0", "+0", "-0.0") is not taken as a
// number, while "00" reads as 0 and fails on the range. Overflow counts as out of range
// ("99999999999", "1e999"), but underflow ("1e-999") as no number. Blanks and tabs around a number
// are ignored, inside it they are not. One comma may replace the point, so " 1,5e1 " gives 15, but
// a second comma or a comma together with a point is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DataExchangeTest,
    ::testing::Values(
        // redraw interval: an integer field
        ExchangeCase{IDD_ODSW, IDC_EVERY, "1", 1.0}, ExchangeCase{IDD_ODSW, IDC_EVERY, "1000", 1000.0},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "0", kEvery}, ExchangeCase{IDD_ODSW, IDC_EVERY, "1001", kEvery},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, " \t12 \t", 12.0},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "12abc", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "abc", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "-0", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "+0", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "00", kEvery},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "0x10", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "1e2", kInteger},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "+5", 5.0},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "-5", kEvery},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "99999999999", kEvery},
        ExchangeCase{IDD_ODSW, IDC_EVERY, "1 2", kInteger},
        // grid points J
        ExchangeCase{IDD_OSCY, IDC_J, "300", 300.0}, ExchangeCase{IDD_OSCY, IDC_J, "5000", 5000.0},
        ExchangeCase{IDD_OSCY, IDC_J, "299", kJ}, ExchangeCase{IDD_OSCY, IDC_J, "5001", kJ},
        ExchangeCase{IDD_OSCY, IDC_J, "", kInteger}, ExchangeCase{IDD_BAR, IDC_J, "299", kJ},
        ExchangeCase{IDD_BAR, IDC_J, "5000", 5000.0},
        // oscillator strength K: a real field
        ExchangeCase{IDD_OSCY, IDC_K, "0", 0.0}, ExchangeCase{IDD_OSCY, IDC_K, "50", 50.0},
        ExchangeCase{IDD_OSCY, IDC_K, "-0.0001", kK}, ExchangeCase{IDD_OSCY, IDC_K, "50.0000001", kK},
        ExchangeCase{IDD_OSCY, IDC_K, "", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, " \t2.5 \t", 2.5},
        ExchangeCase{IDD_OSCY, IDC_K, "2.5x", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, "abc", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, "-0", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, "-0.0", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, "0.0", 0.0}, ExchangeCase{IDD_OSCY, IDC_K, "0x10", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, "1e1", 10.0}, ExchangeCase{IDD_OSCY, IDC_K, "1e2", kK},
        ExchangeCase{IDD_OSCY, IDC_K, "1e", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, ".5", 0.5},
        ExchangeCase{IDD_OSCY, IDC_K, "5.", 5.0}, ExchangeCase{IDD_OSCY, IDC_K, ".", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, "1e999", kK}, ExchangeCase{IDD_OSCY, IDC_K, "1e-999", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, "inf", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, "nan", kNumber},
        // a single decimal comma stands for the point
        ExchangeCase{IDD_OSCY, IDC_K, "2,5", 2.5}, ExchangeCase{IDD_OSCY, IDC_K, " 1,5e1 ", 15.0},
        ExchangeCase{IDD_OSCY, IDC_K, "1,2,3", kNumber}, ExchangeCase{IDD_OSCY, IDC_K, "1,5.0", kNumber},
        ExchangeCase{IDD_OSCY, IDC_K, ",", kNumber}, ExchangeCase{IDD_BAR, IDC_V, "-2,5", -2.5},
        ExchangeCase{IDD_PAR, IDC_STEP, "7,3e-07", 7.3e-07},
        // barrier height V: negative heights are wells
        ExchangeCase{IDD_BAR, IDC_V, "-10", -10.0}, ExchangeCase{IDD_BAR, IDC_V, "10", 10.0},
        ExchangeCase{IDD_BAR, IDC_V, "-10.01", kV}, ExchangeCase{IDD_BAR, IDC_V, "10.5", kV},
        ExchangeCase{IDD_BAR, IDC_V, "-2.5", -2.5}, ExchangeCase{IDD_BAR, IDC_V, "", kNumber},
        // time step and start point of file potentials
        ExchangeCase{IDD_PAR, IDC_STEP, "0", 0.0}, ExchangeCase{IDD_PAR, IDC_STEP, "1", 1.0},
        ExchangeCase{IDD_PAR, IDC_STEP, "-1e-9", kStep}, ExchangeCase{IDD_PAR, IDC_STEP, "1.0000001", kStep},
        ExchangeCase{IDD_PAR, IDC_STEP, "7.3e-07", 7.3e-07}, ExchangeCase{IDD_PAR, IDC_STEP, "", kNumber},
        ExchangeCase{IDD_PAR, IDC_START, "0.1", 0.1}, ExchangeCase{IDD_PAR, IDC_START, "0.9", 0.9},
        ExchangeCase{IDD_PAR, IDC_START, "0.0999999", kStart},
        ExchangeCase{IDD_PAR, IDC_START, "0.9000001", kStart},
        ExchangeCase{IDD_PAR, IDC_START, "", kNumber},
        // the box's length in nanometres, for the physical units
        ExchangeCase{IDD_JEDNOSTKI, IDC_BOX_LENGTH, "100", 100.0},
        ExchangeCase{IDD_JEDNOSTKI, IDC_BOX_LENGTH, "0.001", 0.001},
        ExchangeCase{IDD_JEDNOSTKI, IDC_BOX_LENGTH, "0.0009", kLength},
        ExchangeCase{IDD_JEDNOSTKI, IDC_BOX_LENGTH, "2e9", kLength},
        ExchangeCase{IDD_JEDNOSTKI, IDC_BOX_LENGTH, "", kNumber}));

TEST_F(DialogFixture, OnlyTheFirstFailingFieldIsReported)
{
    struct Case
    {
        int dialog;
        int first;
        int second;
        const char* message;
    };
    // The first field gets text that cannot be read and the second gets 999, which reads well but
    // is out of range in all three dialogs. If the exchange went on past the first failure, a
    // second box would appear.
    for (const Case c : {Case{IDD_OSCY, IDC_J, IDC_K, kInteger}, Case{IDD_BAR, IDC_J, IDC_V, kInteger},
                         Case{IDD_PAR, IDC_STEP, IDC_START, kNumber}}) {
        boxes.clear();
        const std::unique_ptr<CDialog> dialog = MakeDialog(c.dialog);
        dialog->Create();
        const double secondBefore = Member(*dialog, c.second);
        Edit(*dialog, c.first)->setText("abc");
        Edit(*dialog, c.second)->setText("999");
        EXPECT_FALSE(dialog->UpdateData(true));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), c.message);
        EXPECT_EQ(Member(*dialog, c.second), secondBefore) << "the exchange stopped";
        EXPECT_EQ(dialog->focusWidget(), Edit(*dialog, c.first));
    }
}

TEST_F(DialogFixture, FieldsShowIntegersPlainAndRealsWithFifteenDigits)
{
    const std::unique_ptr<CDialog> oscillator = MakeDialog(IDD_OSCY);
    oscillator->Create();
    EXPECT_EQ(Edit(*oscillator, IDC_J)->text(), "400");
    EXPECT_EQ(Edit(*oscillator, IDC_K)->text(), "10");
    const std::unique_ptr<CDialog> parameters = MakeDialog(IDD_PAR);
    parameters->Create();
    EXPECT_EQ(Edit(*parameters, IDC_STEP)->text(), "7.3e-07");
    EXPECT_EQ(Edit(*parameters, IDC_START)->text(), "0.25");
    // In binary the sum is 0.30000000000000004, which 17 significant digits would show; 15 digits
    // round it to 0.3. The value 1e20 needs more than 15 digits before the point, so it comes out
    // in exponent form.
    EXPECT_EQ(FormatRealField(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatRealField(-10.0), "-10");
    EXPECT_EQ(FormatRealField(1e20), "1e+20");
}

// A pre-filled field wider than its control shows its first characters, as an edit control
// does, not its last.
TEST_F(DialogFixture, PrefilledFieldsShowTheirTextFromTheStart)
{
    // These dialogs are filled by hand because the values from MakeDialog are too short: the test
    // needs texts that do not fit their fields.
    auto refresh = std::make_unique<CDialogOdsw>();
    refresh->m_nEvery = 1000;
    auto oscillator = std::make_unique<CDiaolgOscy>();
    oscillator->m_nJ = 400;
    oscillator->m_dK = 12.3456789012;
    oscillator->m_nBoundary = 0;
    for (const auto& [dialog, field] : {std::pair<CDialog*, int>{refresh.get(), IDC_EVERY},
                                        std::pair<CDialog*, int>{oscillator.get(), IDC_K}}) {
        dialog->Create();
        QLineEdit* edit = Edit(*dialog, field);
        // A precondition of the test: if the text fitted, its start would be visible wherever the
        // cursor stood and the checks below would prove nothing.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width())
            << "the text is wider than its field";
        // QLineEdit::setText leaves the cursor at the end, which scrolls a long text to its last
        // characters, so the dialog has to move the cursor back to position 0 after filling the
        // field.
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8)
            << "the view starts at the first character";
    }
}

TEST_F(DialogFixture, TemplatesGiveCaptionsDefaultsAndLayout)
{
    // These objects are never created as windows, so the numbers are what the constructors alone
    // set. Both the barrier's J of 0 and the start point of 0 lie outside their fields' ranges, so
    // whoever opens these dialogs must fill them in first.
    const CDialogOdsw refresh;
    EXPECT_EQ(refresh.m_nEvery, 1);
    const CDiaolgOscy oscillator;
    EXPECT_EQ(oscillator.m_nJ, 300);
    EXPECT_EQ(oscillator.m_dK, 10.0);
    const CDialogbar barrier;
    EXPECT_EQ(barrier.m_nJ, 0);
    EXPECT_EQ(barrier.m_dV, 0.0);
    const CDialogPar parameters;
    EXPECT_EQ(parameters.m_dStep, 0.0);
    EXPECT_EQ(parameters.m_dStart, 0.0);

    struct Case
    {
        int id;
        const char* caption;
    };
    for (const Case c : {Case{IDD_ODSW, "Czestotliwosc odswiezania"}, Case{IDD_OSCY, "Oscylator harmoniczny"},
                         Case{IDD_BAR, "Bariera potencjalu"}, Case{IDD_PAR, "Parametry"},
                         Case{IDD_JEDNOSTKI, "Jednostki"}}) {
        const std::unique_ptr<CDialog> dialog = MakeDialog(c.id);
        dialog->Create();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        const DialogTemplate& t = dialog->Template();
        // Templates are laid out in dialog units, and MapDialogRect turns them into pixels.
        // Comparing with its result instead of fixed pixel sizes keeps the check independent of
        // the font in use.
        EXPECT_EQ(dialog->size(), dialog->MapDialogRect(0, 0, t.width, t.height).size());
        for (const DialogControl& control : t.controls) {
            // In Win32 templates -1 is the id that static controls share, so it does not name one
            // control that could be looked up.
            if (control.id == -1)
                continue;
            EXPECT_EQ(dialog->GetDlgItem(control.id)->geometry(),
                      dialog->MapDialogRect(control.x, control.y, control.width, control.height))
                << c.caption << " control " << control.id;
        }
        auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(dialog->focusWidget(), ok) << "OK has the focus when the dialog opens";
    }
}

TEST_F(DialogFixture, TabGoesThroughButtonsAndFieldsInTemplateOrder)
{
    const std::unique_ptr<CDialog> dialog = MakeDialog(IDD_OSCY);
    dialog->Create();
    dialog->activateWindow();
    // QApplication::focusWidget() is null until a window of the application is active, so the loop
    // below must not start earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    std::vector<QWidget*> visited;
    // The focused widget is recorded before Tab is pressed, so the fifth press leads from K back
    // to OK, which the last check confirms. The radio buttons are missing from the ring because
    // they do not take the focus by Tab.
    for (int n = 0; n < 5; ++n) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{dialog->GetDlgItem(IDOK), dialog->GetDlgItem(IDCANCEL),
                                             dialog->GetDlgItem(IDC_POMOC), dialog->GetDlgItem(IDC_J),
                                             dialog->GetDlgItem(IDC_K)}));
    EXPECT_EQ(QApplication::focusWidget(), dialog->GetDlgItem(IDOK)) << "and round again";
}

TEST_F(DialogFixture, DigitsOnlyFieldsTakeOnlyDigits)
{
    const std::unique_ptr<CDialog> dialog = MakeDialog(IDD_BAR);
    dialog->Create();
    QLineEdit* j = Edit(*dialog, IDC_J);
    j->clear();
    // Of the eight keys four are dropped: the letter, the minus, the point and the space, which
    // leaves 1234. The last key is one of the dropped ones, so the tooltip is still fresh when it
    // is checked.
    QTest::keyClicks(j, "1a2-3.4 ");
    EXPECT_EQ(j->text(), "1234");
    // A dropped character says why.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Only digits can be typed here.");
    QToolTip::hideText();
    // hideText() hides the tooltip only after a short delay. Without this wait the last check
    // could still see the tooltip of J and blame it on V.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QLineEdit* v = Edit(*dialog, IDC_V);
    v->clear();
    QTest::keyClicks(v, "-1.5e0");
    EXPECT_EQ(v->text(), "-1.5e0");
    EXPECT_FALSE(QToolTip::isVisible());
}

// Runs the dialog modally and lets the script act on it once it is shown.
int RunModal(CDialog& dialog, const std::function<void(CDialog&)>& script)
{
    // The timer is queued before DoModal() starts and fires once its event loop runs. The script
    // has to end the dialog, or DoModal() does not return. With the dialog as context object, the
    // timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, script] { script(dialog); });
    return dialog.DoModal();
}

// A field without horizontal auto-scrolling stops taking characters when its text fills the
// visible width; every value of its range still fits. A field with it takes any length.
TEST_F(DialogFixture, FieldsWithoutAutoScrollTakeOnlyWhatFits)
{
    for (const int id : {IDD_OSCY, IDD_BAR}) {
        const std::unique_ptr<CDialog> dialog = MakeDialog(id);
        dialog->Create();
        QLineEdit* j = Edit(*dialog, IDC_J);
        j->clear();
        QTest::keyClicks(j, "5000");
        EXPECT_EQ(j->text(), "5000") << "the largest J fits";
        QTest::keyClicks(j, "123456789012345678901234567890");
        // With 5000 already there and 30 more digits typed, a field without a limit would hold 34
        // characters. The exact number that fits depends on the font, so only the bounds are
        // checked.
        EXPECT_LT(j->text().size(), 34) << "typing stops once the field is full";
        EXPECT_LE(j->fontMetrics().horizontalAdvance(j->text()), j->width());
    }
    const std::unique_ptr<CDialog> oscillator = MakeDialog(IDD_OSCY);
    oscillator->Create();
    QLineEdit* k = Edit(*oscillator, IDC_K);
    k->clear();
    QTest::keyClicks(k, "1.000000000000000000000000001");
    EXPECT_EQ(k->text(), "1.000000000000000000000000001") << "an auto-scrolling field takes it all";
}

TEST_F(DialogFixture, EnterRightAfterOpeningAcceptsThePrefilledValues)
{
    auto dialog = std::make_unique<CDiaolgOscy>();
    dialog->m_nJ = 400;
    dialog->m_dK = 10.0;
    // Unlike the 0 that MakeDialog uses, a boundary of 1 shows that the choice is carried through
    // OK and not merely reset.
    dialog->m_nBoundary = 1;
    const int result = RunModal(*dialog, [](CDialog& d) {
        // OK has the focus when the dialog opens, so Return goes to that button and not to a
        // field.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        if (d.isVisible())
            ADD_FAILURE() << "Enter did not close the dialog";
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog->m_nJ, 400);
    EXPECT_EQ(dialog->m_dK, 10.0);
    EXPECT_EQ(dialog->m_nBoundary, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogFixture, EnterInAFieldWithABadValueKeepsTheDialogOpen)
{
    auto dialog = std::make_unique<CDialogbar>();
    dialog->m_nJ = 500;
    const int result = RunModal(*dialog, [this](CDialog& d) {
        // The script presses Return twice: 299 is refused and the dialog stays open with the entry
        // selected, then 1000 is accepted and ends the modal loop with IDOK.
        QLineEdit* j = Edit(d, IDC_J);
        j->setText("299");
        QTest::keyClick(j, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), kJ);
        EXPECT_EQ(j->selectedText(), "299");
        j->setText("1000");
        QTest::keyClick(j, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog->m_nJ, 1000);
}

TEST_F(DialogFixture, CancelEscAndCloseBoxSkipValidation)
{
    const std::vector<std::function<void(CDialog&)>> endings = {
        [](CDialog& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::LeftButton); },
        [](CDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDialog& d) { d.close(); },
    };
    for (const auto& end : endings) {
        auto dialog = std::make_unique<CDialogPar>();
        dialog->m_dStep = 7.3e-07;
        dialog->m_dStart = 0.25;
        const int result = RunModal(*dialog, [&end](CDialog& d) {
            // This text would raise a message if it were validated, so an empty list of boxes and
            // an unchanged step show that no exchange took place.
            Edit(d, IDC_STEP)->setText("abc");
            end(d);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(dialog->m_dStep, 7.3e-07);
    }
}

TEST_F(DialogFixture, RadioButtonsFollowTheBoundaryCode)
{
    struct Case
    {
        int code;
        bool stale;
        bool borna;
    };
    // Code 7 belongs to neither button: both stay unchecked, and saving must keep the 7 instead of
    // replacing it with one of the known codes.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{7, false, false}}) {
        for (const int id : {IDD_OSCY, IDD_BAR, IDD_PAR}) {
            std::unique_ptr<CDialog> dialog = MakeDialog(id);
            auto& boundary = dynamic_cast<CBoundaryDialog&>(*dialog);
            boundary.m_nBoundary = c.code;
            dialog->Create();
            EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_STALE), c.stale) << c.code;
            EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_BORNA), c.borna) << c.code;
            EXPECT_EQ(dialog->GetDlgItem(IDC_STALE)->focusPolicy() & Qt::TabFocus, 0);
            ASSERT_TRUE(dialog->UpdateData(true));
            EXPECT_EQ(boundary.m_nBoundary, c.code) << "no click, no change";
        }
    }
}

TEST_F(DialogFixture, ClickingARadioButtonStoresItsCode)
{
    auto dialog = std::make_unique<CDialogbar>();
    dialog->m_nJ = 500;
    // Starting from a code that matches no button makes the first click change both the member and
    // the button. The member is read right after each click, with no UpdateData() in between, so
    // the click itself must store it.
    dialog->m_nBoundary = 7;
    dialog->Create();
    // QTest clicks the centre of a widget by default. A radio button takes clicks only around its
    // indicator and label, which the centre of a wide control can miss, so the point is given near
    // the left edge.
    QTest::mouseClick(dialog->GetDlgItem(IDC_BORNA), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog->m_nBoundary, 1);
    EXPECT_TRUE(dialog->IsDlgButtonChecked(IDC_BORNA));
    QTest::mouseClick(dialog->GetDlgItem(IDC_STALE), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog->m_nBoundary, 0);
    EXPECT_FALSE(dialog->IsDlgButtonChecked(IDC_BORNA)) << "one group: selecting one clears the other";
    QTest::mouseClick(dialog->GetDlgItem(IDC_STALE), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog->m_nBoundary, 0);
}

TEST_F(DialogFixture, HelpShowsItsTextAndLeavesTheDialogAsItWas)
{
    struct Case
    {
        int id;
        const char* text;
    };
    const std::vector<Case> cases = {
        {IDD_OSCY,
         "J-ilość przedziałów na które zostało podzielone pudełko\nK-współczynnik sprężystości "
         "wyrażony w jednostkach średniej energi paczki falowej"},
        {IDD_BAR,
         "J-ilość przedziałów na które zostało podzielone pudełko\nV-wysokość bariery potencjału "
         "wyrażony w jednostkach średniej energi paczki falowej"},
        {IDD_PAR,
         "Krok czasowy - krok czasowy zapewniający stabilność obliczeń numerycznych,\n zależny od "
         "ilość wprowadzonych liczb i maksymalnej bezwzględnej wielkości \n potencjału\nPunkt "
         "startowy - punkt z którego startuje paczka falowa"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        std::unique_ptr<CDialog> dialog = MakeDialog(c.id);
        dialog->Create();
        // CDialogPar has no J field, so Edit() gives null there and nothing is changed. In the
        // other two dialogs 123 is below the smallest J, so if help saved the fields, a second box
        // would appear.
        Edit(*dialog, IDC_J) ? Edit(*dialog, IDC_J)->setText("123") : void();
        // This is read after the text was changed and still gives the pre-filled value, since only
        // an exchange copies the text into the member.
        const double before = Member(*dialog, c.id == IDD_PAR ? IDC_STEP : IDC_J);
        QTest::mouseClick(dialog->GetDlgItem(IDC_POMOC), Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), c.text);
        EXPECT_EQ(boxes[0].caption, "Pomoc");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(boxes[0].owner, dialog.get());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Member(*dialog, c.id == IDD_PAR ? IDC_STEP : IDC_J), before);
    }
}

// In physical units the dialogs' help says what their box units are for the electron shown:
// at 1 nm an energy unit is 12205.5 eV and a time unit 17.276 fs; in box units it says nothing.
TEST_F(DialogFixture, HelpNamesTheBoxUnitsInPhysicalOnes)
{
    EXPECT_TRUE(UnitsHint(UnitScale{}).isEmpty());
    // For an electron hbar^2/(2 m L^2) at L = 1 nm is 0.0380998 eV. Times the 320356 of the energy
    // unit this gives 12205.5 eV, and hbar = 0.658212 eV fs divided by it gives 17.276 fs. The
    // energy falls with the square of the length, the time grows with it.
    const QString hint = UnitsHint(UnitScale{UnitSystem::Physical, 1e-9});
    for (const char* part : {"1 nm", "12205.5 eV", "17.276 fs"})
        EXPECT_TRUE(hint.contains(QLatin1String(part))) << hint.toStdString();
    // MakeDialog has no case for this dialog, so it is built here, and the hint is set before help
    // is asked for. Help adds it after a blank line at the end of its own text.
    CDialogPaczka packet;
    packet.m_strUnitsHint = hint;
    packet.Create();
    QTest::mouseClick(packet.GetDlgItem(IDC_POMOC), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("\n\n") + hint)) << boxes[0].text.toStdString();
}

}  // namespace
