// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogOdsw.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"

// Exchanges one whole number, the steps per picture, between its field and m_nEvery, with the
// range check placed right after the exchange it guards.
CDialogOdsw::CDialogOdsw(QWidget* parent) : CDialog(DialogResource(IDD_ODSW), parent) {}

void CDialogOdsw::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EVERY, m_nEvery);
    DDV_MinMaxInt(pDX, m_nEvery, kStepsPerFrameLimits.lowest, kStepsPerFrameLimits.highest);
}
