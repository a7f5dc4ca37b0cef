#include "DataExchange.h"

#include "Dialog.h"
#include "MessageBox.h"
#include "WinApp.h"

#include <QLineEdit>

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
        field->setText(FormatIntegerField(value));
        return;
    }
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
        field->setText(FormatRealField(value));
        return;
    }
    if (const std::optional<double> parsed = ParseRealField(field->text()))
        value = *parsed;
    else
        pDX->Fail(QStringLiteral("Please enter a number."));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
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
    if (!(value >= minimum && value <= maximum))
        pDX->Fail(QStringLiteral("Please enter a number between %1 and %2.")
                      .arg(FormatRealField(minimum), FormatRealField(maximum)));
}
