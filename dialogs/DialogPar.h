// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoundaryDialog.h"

#include "sim/SetUpWarnings.h"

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
    // With the values set: a time step that lies at or above that bound (the original 7.3e-07
    // on files of more than about 585 values) is replaced by a stable one, round (1, 2 or 5
    // times a power of ten) and below nine tenths of the bound, as the presets' step table
    // gives them; a stable step stays as it is.
    void ProposeStableStep();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // True when the step is stable, or the user wants the run anyway.
    bool ConfirmTimeStep();
    // The set-up's warnings for the values with this step, start and boundary.
    SetUpWarnings TrialWarnings(double step) const;

    const double* m_pValues = nullptr;
    int m_nCount = 0;
};
