#include "Dialoddowpot.h"

#include "app/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"

#include <QMouseEvent>

CDialoddowpot::CDialoddowpot(QWidget* parent)
    : CBoundaryDialog(IDD_DOWPOT, IDC_BORNA_PAD,
                      QString::fromUtf8("J-ilość przedziałów na które zostało podzielone pudełko"),
                      parent)
{
}

CDialoddowpot::~CDialoddowpot()
{
    // The pad is a member, not a child for the dialog window to delete.
    m_wndRys.setParent(nullptr);
}

bool CDialoddowpot::OnInitDialog()
{
    CBoundaryDialog::OnInitDialog();
    const QRect frame = GetDlgItem(IDC_PAD_FRAME)->geometry();
    const QRect pad(frame.left() + 3, frame.top() + 9, frame.width() - 6, frame.height() - 12);
    m_wndRys.setParent(this);
    m_wndRys.setGeometry(pad);  // the size notification builds the flat curve
    m_wndRys.show();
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
    m_wndRys.hide();  // the pad's window goes; its column array stays for sampling
}

void CDialoddowpot::done(int result)
{
    CBoundaryDialog::done(result);
    OnDestroy();
}

void CDialoddowpot::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = m_wndRys.mapFrom(this, event->position().toPoint());
    if (m_wndRys.isVisible() && m_wndRys.rect().contains(point))
        m_wndRys.OnMouseMove((event->buttons() & Qt::LeftButton) != 0, point);
    CBoundaryDialog::mouseMoveEvent(event);
}

void CDialoddowpot::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = m_wndRys.mapFrom(this, event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_wndRys.isVisible() && m_wndRys.rect().contains(point))
        m_wndRys.OnLButtonUp(point);
    CBoundaryDialog::mouseReleaseEvent(event);
}
