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

    // The file's values, energy units: with them OK asks first when the time step lies at or
    // above the scheme's stability bound for that potential and boundary.
    void SetPotential(const double* values, int count);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // True when the step is stable, or the user wants the run anyway.
    bool ConfirmTimeStep();

    const double* m_pValues = nullptr;
    int m_nCount = 0;
};
