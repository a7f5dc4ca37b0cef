// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PadColumns.h"

#include "plot/Colors.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <vector>

class CPlotRaster;

// The drawing pad: the user sketches a potential as one height per pixel column. Two
// reference lines cross it: blue at half the height (zero potential energy) and red at the
// packet's mean energy as set (at 1 energy unit, the default, a quarter of the height from
// the top; an energy beyond the pad's range has no line).
//
// The curve itself is the pad's column array, which the owner keeps (see CPadColumns), so that
// it outlives the window. The pad draws into its own picture the way a window is drawn through
// a device context;
// a stroke redraws only the segments it changed and the reference lines, and asks the
// window to show just that region. A paint from the window system draws the whole pad anew
// from the column array.
class CWndRys : public QWidget
{
    Q_OBJECT

public:
    explicit CWndRys(CPadColumns& columns, QWidget* parent = nullptr);
    ~CWndRys() override;

    // The drawn potential at grid point i of J, in energy units.
    double SamplePotential(int i, int J) const { return m_columns.SamplePotential(i, J); }

    // The packet's mean energy, energy units, marked by the red line.
    void SetPacketEnergy(double energy);
    // The row of the red line, or -1 when the energy lies beyond the pad.
    int EnergyLineRow() const;

    // Pointer notifications at a point of the client area.
    void OnLButtonDown(QPoint point);
    void OnMouseMove(bool leftButtonDown, QPoint point);
    void OnLButtonUp(QPoint point);

    void DrawPad(CPlotRaster& dc);
    void SetColumn(int x, int y);
    void DragTo(int x, int y);
    void EraseRange(CPlotRaster& dc, int from, int to);
    void RedrawRange(CPlotRaster& dc, int from, int to);

    int PadWidth() const { return m_columns.Width(); }
    int PadHeight() const { return m_columns.Height(); }
    const std::vector<int>& Columns() const { return m_columns.Columns(); }
    bool IsDrawing() const { return m_bDrawing != 0; }
    const QImage& Picture() const { return m_picture; }
    // What the last stroke event drew: its segments and the two reference lines.
    const QRegion& LastStrokeRegion() const { return m_lastStrokeRegion; }
    int FullRepaints() const { return m_nFullRepaints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnSize(int cx, int cy);
    void DrawSegment(CPlotRaster& dc, int column);
    void DrawReferenceLines(CPlotRaster& dc);
    // Shows what a stroke event drew.
    void FlushStroke();

    CPadColumns& m_columns;
    const QRgb m_penZero = kZeroEnergyColor;
    const QRgb m_penEnergy = kMeanEnergyColor;
    const QRgb m_penCurve = kDrawnCurveColor;
    const QRgb m_penErase = kPadBackgroundColor;
    double m_dPacketEnergy = 1.0;
    int m_bDrawing = 0;
    QPoint m_ptLast;

    QImage m_picture;
    QRegion m_strokeRegion;      // drawn by the current stroke event, not yet shown
    QRegion m_pendingRegion;     // asked to be shown, not yet painted
    QRegion m_lastStrokeRegion;
    int m_nFullRepaints = 0;
};
