// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialog.h"

#include "DataExchange.h"
#include "DialogLabel.h"
#include "EditValidator.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "GroupFrame.h"
#include "WinApp.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds a dialog's widgets from its template and runs it until OK or Cancel. Create makes the
// controls before OnInitDialog, because loading the fields finds them by id in m_items. OK saves
// and validates through UpdateData and closes only on success, while Cancel skips the exchange.
// The accept and reject overrides lead Qt's own ways of closing, such as Esc, into the same OnOK
// and OnCancel that the buttons use.
QWidget* DefaultOwner(QWidget* parent)
{
    if (parent != nullptr)
        return parent;
    const CWinApp* app = CWinApp::Current();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

// Rounds a * b / c to the nearest integer, as dialog-unit conversion does.
int MulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits so that it cannot overflow. Half the divisor is added away
    // from zero before the truncating division: 50 * 7 / 4 gives (350 + 2) / 4 = 88, and -50 gives
    // -88.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

}  // namespace

// Only the font and its metrics are settled here; the widgets wait for CreateControls, whose
// geometry depends on both metrics.
CDialog::CDialog(DialogTemplate dialogTemplate, QWidget* parent)
    : QDialog(DefaultOwner(parent)),
      m_template(std::move(dialogTemplate))
{
    setWindowTitle(m_template.caption);
    setModal(true);
    // A caption, the close box and no resizing: a modal frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(m_template.fontFamily, m_template.fontPoints);
    setFont(font);
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters divided by 26 give twice the average width, so adding 1 and halving rounds to
    // the nearest pixel: 338 pixels give 13, then 7.
    m_nAverageCharWidth = (alphabet / 26 + 1) / 2;
    m_nCharHeight = metrics.height();
}

CDialog::~CDialog() = default;

QRect CDialog::MapDialogRect(int x, int y, int width, int height) const
{
    // With an average width of 6 and a height of 13, a control of 50 by 14 units becomes 75 by 23
    // pixels.
    return QRect(MulDiv(x, m_nAverageCharWidth, 4), MulDiv(y, m_nCharHeight, 8),
                 MulDiv(width, m_nAverageCharWidth, 4), MulDiv(height, m_nCharHeight, 8));
}

void CDialog::CreateControls()
{
    // Calling Create again, or DoModal after it, must not build a second set of widgets over the
    // first.
    if (m_bCreated)
        return;
    m_bCreated = true;
    setFixedSize(MapDialogRect(0, 0, m_template.width, m_template.height).size());
    std::vector<QWidget*> inTemplateOrder;
    for (const DialogControl& control : m_template.controls) {
        QWidget* widget = MakeControl(control);
        widget->setGeometry(MapDialogRect(control.x, control.y, control.width, control.height));
        if (control.kind == DialogControl::Kind::Picture)
            widget->resize(control.image.size());  // a picture takes the size of its bitmap
        // Controls without an id stay out of the map, so GetDlgItem(-1) finds nothing. If an id
        // occurs twice, the later control replaces the earlier one in lookups.
        if (control.id != -1)
            m_items[control.id] = widget;
        inTemplateOrder.push_back(widget);
    }
    SetTabStops(inTemplateOrder);
}

QWidget* CDialog::MakeControl(const DialogControl& control)
{
    const int id = control.id;
    switch (control.kind) {
    case DialogControl::Kind::DefPushButton:
    case DialogControl::Kind::PushButton: {
        auto* button = new QPushButton(control.text, this);
        button->setAutoDefault(true);
        button->setDefault(control.kind == DialogControl::Kind::DefPushButton);
        // The handler is looked up at the click, not here, so OnClicked may register it before or
        // after the controls exist.
        connect(button, &QPushButton::clicked, this, [this, id] { OnButtonClicked(id); });
        return button;
    }
    case DialogControl::Kind::Label:
        return new CDialogLabel(control.text, this);
    case DialogControl::Kind::GroupBox: {
        auto* group = new CGroupFrame(control.text, this);
        // Goes below its siblings, so that the frame does not cover the controls inside it,
        // wherever it stands in the template.
        group->lower();
        return group;
    }
    case DialogControl::Kind::RadioButton: {
        auto* radio = new QRadioButton(control.text, this);
        connect(radio, &QRadioButton::clicked, this, [this, id] { OnButtonClicked(id); });
        return radio;
    }
    case DialogControl::Kind::Picture: {
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap::fromImage(control.image));
        return picture;
    }
    case DialogControl::Kind::Edit: {
        auto* edit = new QLineEdit(this);
        // The validator is a child of the edit field and is deleted with it.
        edit->setValidator(new CEditValidator(edit, control.digitsOnly, control.autoScroll));
        return edit;
    }
    case DialogControl::Kind::TextEdit: {
        auto* edit = new QPlainTextEdit(this);
        // Otherwise Tab would insert a tab character and the keyboard could not move on from the
        // field.
        edit->setTabChangesFocus(true);
        return edit;
    }
    }
    return nullptr;
}

void CDialog::SetTabStops(const std::vector<QWidget*>& inTemplateOrder)
{
    // Buttons and edit fields are tab stops, in template order; radio buttons take the focus
    // only when clicked; labels, frames and pictures never.
    QWidget* previousTabStop = nullptr;
    // The index k serves both lists: CreateControls adds one widget per template control, in the
    // same order.
    for (std::size_t k = 0; k < inTemplateOrder.size(); ++k) {
        QWidget* widget = inTemplateOrder[k];
        switch (m_template.controls[k].kind) {
        case DialogControl::Kind::Label:
        case DialogControl::Kind::GroupBox:
        case DialogControl::Kind::Picture:
            widget->setFocusPolicy(Qt::NoFocus);
            break;
        case DialogControl::Kind::RadioButton:
            widget->setFocusPolicy(Qt::ClickFocus);
            break;
        default:
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr)
                setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
            break;
        }
    }
}

void CDialog::OnButtonClicked(int id)
{
    // OK and Cancel are decided before the map is searched, so a handler registered for either id
    // does not run; override OnOK or OnCancel instead.
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else if (const auto handler = m_clickHandlers.find(id); handler != m_clickHandlers.end())
        handler->second();
}

void CDialog::Create()
{
    CreateControls();
    // An override of OnInitDialog returns false when it has set the focus itself.
    if (OnInitDialog()) {
        // The first tab stop of the template gets the focus.
        for (const DialogControl& control : m_template.controls) {
            // Controls without an id yield null here and are passed over.
            QWidget* widget = GetDlgItem(control.id);
            if (widget != nullptr && widget->focusPolicy() == Qt::StrongFocus) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    show();
}

int CDialog::DoModal()
{
    Create();
    // Create has already shown the dialog; exec adds the wait. Any result but Accepted counts as a
    // cancel.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

bool CDialog::UpdateData(bool saveAndValidate)
{
    // Each call gets a fresh exchange, so a failure in an earlier attempt does not block the next
    // one.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CDialog::OnOK()
{
    // After a failed check the dialog stays open, with the user back at the field that Fail
    // selected.
    if (UpdateData(true))
        QDialog::accept();
}

void CDialog::OnCancel()
{
    // The base version is named explicitly: a plain reject() would reach the override below, which
    // calls OnCancel again without end. OnOK does the same with accept.
    QDialog::reject();
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::OnClicked(int id, std::function<void()> handler)
{
    m_clickHandlers[id] = std::move(handler);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto item = m_items.find(id);
    return item == m_items.end() ? nullptr : item->second;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id) {
        if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(id))) {
            // An auto-exclusive radio button that is checked cannot simply be unchecked, and
            // checking one clears its siblings. Lifting the rule for the moment sets each button
            // in the range by itself; a checkId outside the range leaves them all unchecked.
            radio->setAutoExclusive(false);
            radio->setChecked(id == checkId);
            radio->setAutoExclusive(true);
        }
    }
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(id));
    // An unknown id, or a control that is no button, counts as not checked.
    return button != nullptr && button->isChecked();
}
