// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoundaryDialog.h"

// "Parametry" of a file potential: the time step, the start point and the boundary code.
class CDialogPar : public CBoundaryDialog
{
    Q_OBJECT

public:
    explicit CDialogPar(QWidget* parent = nullptr);

    double m_dStep = 0.0;
    double m_dStart = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
