// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPar.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"

CDialogPar::CDialogPar(QWidget* parent)
    : CBoundaryDialog(
          IDD_PAR, IDC_BORNA,
          tr("Krok czasowy - krok czasowy zapewniający stabilność obliczeń "
             "numerycznych,\n zależny od ilość wprowadzonych liczb i maksymalnej "
             "bezwzględnej wielkości \n potencjału\nPunkt startowy - punkt z "
             "którego startuje paczka falowa"),
          parent)
{
}

void CDialogPar::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STEP, m_dStep);
    DDV_MinMaxDouble(pDX, m_dStep, kTimeStepLimits.lowest, kTimeStepLimits.highest);
    DDX_Text(pDX, IDC_START, m_dStart);
    DDV_MinMaxDouble(pDX, m_dStart, kStartPointLimits.lowest, kStartPointLimits.highest);
}
