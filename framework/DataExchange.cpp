// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataExchange.h"

#include "Dialog.h"
#include "MessageBox.h"
#include "WinApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Moves values between a dialog's fields and its members, in the direction m_bSaveAndValidate
// gives, and reports the first bad entry. Each DDX call records its id in m_idLastControl; a DDV
// call has no id of its own, so a range check must directly follow the exchange of its value, or
// Fail would select another field. After a failure the remaining calls return at once: members
// already saved keep their new values, later ones their old.
void CDataExchange::Fail(const QString& message)
{
    m_bFailed = true;
    ShowMessageBox(m_pDlgWnd, message, AfxGetAppName(), MessageIcon::Exclamation);
    m_pDlgWnd->activateWindow();  // the message box had the keyboard
    if (auto* edit = qobject_cast<QLineEdit*>(m_pDlgWnd->GetDlgItem(m_idLastControl))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

namespace {

// A loaded field shows its text from the first character, also when it is wider than the
// field (a line edit would put the cursor, and the view, at the end).
void ShowFromTheStart(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

QLineEdit* Field(CDataExchange* pDX, int id)
{
    pDX->m_idLastControl = id;
    return qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id));
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    if (pDX->Failed())
        return;
    QLineEdit* field = Field(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        ShowFromTheStart(field, FormatIntegerField(value));
        return;
    }
    // The member changes only when the whole text parses: "12x" leaves it as it was and fails the
    // exchange.
    if (const std::optional<int> parsed = ParseIntegerField(field->text()))
        value = *parsed;
    else
        pDX->Fail(QStringLiteral("Please enter an integer."));
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    if (pDX->Failed())
        return;
    QLineEdit* field = Field(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        ShowFromTheStart(field, FormatRealField(value));
        return;
    }
    // A single comma counts as the point, so "2,5" stores 2.5. A number that is too large is
    // stored as infinity, which a following check against a finite maximum refuses.
    if (const std::optional<double> parsed = ParseRealField(field->text()))
        value = *parsed;
    else
        pDX->Fail(QStringLiteral("Please enter a number."));
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    if (pDX->Failed())
        return;
    pDX->m_idLastControl = id;
    QWidget* field = pDX->m_pDlgWnd->GetDlgItem(id);
    // Text needs no parsing, so neither kind of field can fail here.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(field)) {
        if (pDX->m_bSaveAndValidate)
            value = lines->toPlainText();
        else
            lines->setPlainText(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        if (pDX->m_bSaveAndValidate)
            value = line->text();
        else
            ShowFromTheStart(line, value);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
    // Nothing is checked while loading, so an out-of-range member can still be shown and then
    // corrected by the user.
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minimum || value > maximum)
        pDX->Fail(QStringLiteral("Please enter an integer between %1 and %2.")
                      .arg(FormatIntegerField(minimum), FormatIntegerField(maximum)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    // Written as a negated "inside" test because every comparison with NaN is false: NaN is
    // refused here, while "value < minimum || value > maximum" would let it pass.
    if (!(value >= minimum && value <= maximum))
        pDX->Fail(QStringLiteral("Please enter a number between %1 and %2.")
                      .arg(FormatRealField(minimum), FormatRealField(maximum)));
}

void DDV_AboveMaxDouble(CDataExchange* pDX, double value, double above, double maximum)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    // With above 0 and maximum 10, 0 is refused and 10 accepted.
    if (!(value > above && value <= maximum))
        pDX->Fail(QStringLiteral("Please enter a number above %1 and at most %2.")
                      .arg(FormatRealField(above), FormatRealField(maximum)));
}
