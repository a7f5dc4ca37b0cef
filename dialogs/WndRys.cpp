// SPDX-License-Identifier: GPL-3.0-or-later
#include "WndRys.h"

#include "plot/PlotRaster.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

// Lets the user sketch a curve with the left button and keeps it in m_columns, with m_picture as
// its drawn copy. A press or drag goes through SetColumn or DragTo, which erase old segments,
// store new heights and draw the changed part again. The drawing helpers gather the touched area
// in m_strokeRegion; FlushStroke asks for it to be shown and adds it to m_pendingRegion.
// paintEvent then copies the picture, drawing it anew only if more than the pending area is
// wanted. The columns belong to the caller and must outlive the widget.
CWndRys::CWndRys(CPadColumns& columns, QWidget* parent) : QWidget(parent), m_columns(columns)
{
    setMouseTracking(true);  // moves without a button end a stroke
    setAttribute(Qt::WA_OpaquePaintEvent);  // the pad paints every pixel itself
}

CWndRys::~CWndRys() = default;

void CWndRys::OnSize(int cx, int cy)
{
    m_columns.Resize(cx, cy);
    // A QImage without width or height is null and cannot be drawn on, hence at least one pixel
    // each way.
    m_picture = QImage(std::max(cx, 1), std::max(cy, 1), QImage::Format_RGB32);
    // These regions described the old picture; with none pending, the next paint draws the new one
    // in full.
    m_strokeRegion = m_pendingRegion = QRegion();
}

void CWndRys::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CWndRys::SetPacketEnergy(double energy)
{
    m_dPacketEnergy = energy;
    update();
}

int CWndRys::EnergyLineRow() const
{
    const int height = m_columns.Height();
    // At height 203 the formula below would give 101 - 50 = 51, while a quarter of the height is
    // 50.
    if (m_dPacketEnergy == 1.0)
        return height / 4;  // the pad's own line for one energy unit
    // The row whose column the sampling reads as this energy.
    const double row = std::round(height / 2 - m_dPacketEnergy * (height / 4));
    // At height 200 an energy of 2 gives row 0, still on the pad; 2.5 gives -25 and no line.
    return row >= 0.0 && row < height ? static_cast<int>(row) : -1;
}

void CWndRys::DrawReferenceLines(CPlotRaster& dc)
{
    dc.SelectPen(m_penZero);
    dc.MoveTo(0, m_columns.Height() / 2);
    dc.LineTo(m_columns.Width(), m_columns.Height() / 2);
    m_strokeRegion += QRect(0, m_columns.Height() / 2, m_columns.Width(), 1);
    const int energyRow = EnergyLineRow();
    if (energyRow < 0)
        return;
    dc.SelectPen(m_penEnergy);
    dc.MoveTo(0, energyRow);
    dc.LineTo(m_columns.Width(), energyRow);
    m_strokeRegion += QRect(0, energyRow, m_columns.Width(), 1);
}

void CWndRys::DrawPad(CPlotRaster& dc)
{
    dc.FillWhite();
    dc.SelectPen(m_penCurve);
    // An empty pad has no column 0 to start from.
    dc.MoveTo(0, m_columns.Width() == 0 ? 0 : m_columns[0]);
    for (int c = 0; c < m_columns.Width(); ++c)
        dc.LineTo(c, m_columns[c]);
    DrawReferenceLines(dc);
}

void CWndRys::DrawSegment(CPlotRaster& dc, int column)
{
    // A segment joins a column to its left neighbour, so column 0 has none. The test also lets
    // callers pass ranges that run over either edge.
    if (column <= 0 || column >= m_columns.Width())
        return;
    const int y0 = m_columns[column - 1];
    const int y1 = m_columns[column];
    dc.MoveTo(column - 1, y0);
    dc.LineTo(column, y1);
    // A rectangle made from two corner points includes both, so a level segment still covers one
    // row.
    m_strokeRegion += QRect(QPoint(column - 1, std::min(y0, y1)), QPoint(column, std::max(y0, y1)));
}

void CWndRys::EraseRange(CPlotRaster& dc, int from, int to)
{
    dc.SelectPen(m_penErase);
    // A column's height shapes the segment on its left and the one on its right, which has the
    // number c + 1.
    for (int c = from; c <= to + 1; ++c)
        DrawSegment(dc, c);
}

void CWndRys::RedrawRange(CPlotRaster& dc, int from, int to)
{
    dc.SelectPen(m_penCurve);
    // One more segment on each side is drawn than was erased, because erasing also takes the end
    // pixel shared with the neighbour.
    for (int c = from - 1; c <= to + 2; ++c)
        DrawSegment(dc, c);
    // Erasing may have cut through the reference lines.
    DrawReferenceLines(dc);
}

void CWndRys::FlushStroke()
{
    m_lastStrokeRegion = m_strokeRegion;
    m_pendingRegion += m_strokeRegion;
    update(m_strokeRegion);
    m_strokeRegion = QRegion();
}

void CWndRys::SetColumn(int x, int y)
{
    m_bDrawing = 1;
    m_ptLast = QPoint(x, y);
    // Tested only after the stroke is recorded, so that a press on an unchanged height still
    // begins one.
    if (m_columns[x] == y)
        return;
    CPlotRaster dc(m_picture);
    // Erasing reads the stored heights, so it must come before the new one is written.
    EraseRange(dc, x, x);
    m_columns[x] = y;
    RedrawRange(dc, x, x);
    FlushStroke();
}

void CWndRys::DragTo(int x, int y)
{
    // A drag with no stroke under way begins one here instead of joining up with an old point.
    if (m_bDrawing == 0) {
        SetColumn(x, y);
        return;
    }
    const int last = m_ptLast.x();
    const int a = m_columns[last];  // the stored height of the last column
    // Within one column the slope would divide by zero.
    if (x == last) {
        SetColumn(x, y);
    } else {
        CPlotRaster dc(m_picture);
        const double slope = static_cast<double>(y - a) / static_cast<double>(x - last);
        if (x > last) {
            EraseRange(dc, last + 1, x);
            // From (10, 40) to (14, 60) the slope is 5, and columns 11 to 14 get 45, 50, 55 and
            // 60.
            for (int c = last + 1; c <= x; ++c)
                m_columns[c] = static_cast<int>(static_cast<double>(c - last) * slope + a);
            RedrawRange(dc, last + 1, x);
        } else {
            EraseRange(dc, x, last - 1);
            // Leftward the count starts at the new point: from (14, 60) to (10, 40), columns 10 to
            // 13 get 40, 45, 50 and 55.
            for (int c = x; c <= last - 1; ++c)
                m_columns[c] = static_cast<int>(static_cast<double>(c - x) * slope + y);
            RedrawRange(dc, x, last - 1);
        }
        FlushStroke();
    }
    m_ptLast = QPoint(x, y);
}

void CWndRys::OnLButtonDown(QPoint point)
{
    SetColumn(point.x(), point.y());
}

void CWndRys::OnMouseMove(bool leftButtonDown, QPoint point)
{
    // A move without the button also ends a stroke whose release fell outside the pad, which
    // mouseReleaseEvent ignores.
    if (leftButtonDown)
        DragTo(point.x(), point.y());
    else
        m_bDrawing = 0;
}

void CWndRys::OnLButtonUp(QPoint /*point*/)
{
    m_bDrawing = 0;
}

void CWndRys::paintEvent(QPaintEvent* event)
{
    // What a stroke drew is shown as it is; any other paint draws the pad anew.
    if (!(event->region() - m_pendingRegion).isEmpty()) {
        CPlotRaster dc(m_picture);
        DrawPad(dc);
        // DrawPad has added the reference lines to the region, but a full drawing belongs to no
        // stroke.
        m_strokeRegion = QRegion();
        ++m_nFullRepaints;
    }
    m_pendingRegion = QRegion();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

// The pad does not capture the pointer: what happens outside its client area it does not
// see, also while a button held since a press inside makes the window system report it.
void CWndRys::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(point))
        OnLButtonDown(point);
}

void CWndRys::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click sets no column.
}

void CWndRys::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Points outside are dropped here, before they could index a column that does not exist.
    if (rect().contains(point))
        OnMouseMove((event->buttons() & Qt::LeftButton) != 0, point);
}

void CWndRys::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(point))
        OnLButtonUp(point);
}
