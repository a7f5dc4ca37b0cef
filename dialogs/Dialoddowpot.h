// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoundaryDialog.h"
#include "PadColumns.h"
#include "WndRys.h"

// "Dowolny potencjal": J, the boundary code and a pad on which the user draws the potential.
class CDialoddowpot : public CBoundaryDialog
{
    Q_OBJECT

public:
    explicit CDialoddowpot(QWidget* parent = nullptr);
    ~CDialoddowpot() override;

    // The drawn potential at grid point i of J, in energy units; still valid after the
    // dialog's window has closed.
    double SamplePotential(int i, int J) const { return m_padColumns.SamplePotential(i, J); }

    int m_nJ = 0;
    double m_dPacketEnergy = 1.0;  // energy units: where the pad's red line lies
    CPadColumns m_padColumns;      // the drawn curve, which outlives the pad's window
    CWndRys* m_wndRys = nullptr;   // the pad, a child window made by OnInitDialog

protected:
    // Places the pad inside the frame 1004 (3 pixels in on the sides and at the bottom, 9 at
    // the top), shows it and selects the radio button.
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy();

    void done(int result) override;
    // A press on the dialog's background sends the moves and the release that follow to the
    // dialog; those over the pad reach the pad, as they would without the press.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pad's own point for a point of the dialog, if it lies on the shown pad.
    bool OnThePad(QPoint inDialog, QPoint& onPad) const;
};
