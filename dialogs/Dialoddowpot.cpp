// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialoddowpot.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"

#include <QMouseEvent>

// Lets the user draw a potential on a pad laid over a frame of the dialog. OnInitDialog creates
// the pad, which works on the column array owned by the dialog, so the curve can be sampled after
// the pad is hidden. Mouse events that arrive at the dialog are handed on to the pad in its own
// coordinates.
CDialoddowpot::CDialoddowpot(QWidget* parent)
    : CBoundaryDialog(IDD_DOWPOT, IDC_BORNA_PAD,
                      tr("J-ilość przedziałów na które zostało podzielone pudełko"),
                      parent)
{
}

CDialoddowpot::~CDialoddowpot() = default;

bool CDialoddowpot::OnInitDialog()
{
    CBoundaryDialog::OnInitDialog();
    const QRect frame = GetDlgItem(IDC_PAD_FRAME)->geometry();
    // A frame of 200 by 100 leaves a pad of 194 by 88.
    const QRect pad(frame.left() + 3, frame.top() + 9, frame.width() - 6, frame.height() - 12);
    m_wndRys = new CWndRys(m_padColumns, this);
    m_wndRys->SetPacketEnergy(m_dPacketEnergy);
    m_wndRys->setGeometry(pad);  // the size notification builds the flat curve
    m_wndRys->show();
    return true;
}

void CDialoddowpot::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_J, m_nJ);
    DDV_MinMaxInt(pDX, m_nJ, kGridPointsLimits.lowest, kGridPointsLimits.highest);
}

void CDialoddowpot::OnDestroy()
{
    // The pointer is null until OnInitDialog has run, and done can come before that.
    if (m_wndRys != nullptr)
        m_wndRys->hide();  // the pad's window goes; its column array stays for sampling
}

void CDialoddowpot::done(int result)
{
    CBoundaryDialog::done(result);
    OnDestroy();
}

bool CDialoddowpot::OnThePad(QPoint inDialog, QPoint& onPad) const
{
    // After OnDestroy the pad is hidden, so later mouse events no longer reach the curve.
    if (m_wndRys == nullptr || !m_wndRys->isVisible())
        return false;
    onPad = m_wndRys->mapFrom(this, inDialog);
    return m_wndRys->rect().contains(onPad);
}

void CDialoddowpot::mouseMoveEvent(QMouseEvent* event)
{
    QPoint point;
    // Moves without the left button are passed on too, with false as the flag.
    if (OnThePad(event->position().toPoint(), point))
        m_wndRys->OnMouseMove((event->buttons() & Qt::LeftButton) != 0, point);
    CBoundaryDialog::mouseMoveEvent(event);
}

void CDialoddowpot::mouseReleaseEvent(QMouseEvent* event)
{
    QPoint point;
    if (event->button() == Qt::LeftButton && OnThePad(event->position().toPoint(), point))
        m_wndRys->OnLButtonUp(point);
    CBoundaryDialog::mouseReleaseEvent(event);
}
