// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoundaryDialog.h"

#include "UnitsHint.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/MessageBox.h"
#include "sim/Boundary.h"

// Shares the boundary choice and the help button among the potential dialogs, which pass in their
// own template, periodic button id and help text. The click handlers write the choice straight
// into m_nBoundary, without waiting for the dialog to be confirmed, and OnInitDialog shows the
// value the opener put there.
CBoundaryDialog::CBoundaryDialog(int templateId, int periodicButtonId, QString helpText,
                                 QWidget* parent)
    : CDialog(DialogResource(templateId), parent),
      m_nPeriodicButton(periodicButtonId),
      m_strHelp(std::move(helpText))
{
    OnClicked(IDC_STALE, [this] { OnStale(); });
    OnClicked(m_nPeriodicButton, [this] { OnBornaKarmana(); });
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

bool CBoundaryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nBoundary == BoundaryFixed)
        CheckRadioButton(IDC_STALE, m_nPeriodicButton, IDC_STALE);
    else if (m_nBoundary == BoundaryPeriodic)
        CheckRadioButton(IDC_STALE, m_nPeriodicButton, m_nPeriodicButton);
    return true;
}

void CBoundaryDialog::OnStale()
{
    // The handler stores its code only while its own button is the selected one, so a call in any
    // other state leaves m_nBoundary as it was.
    if (IsDlgButtonChecked(IDC_STALE))
        m_nBoundary = BoundaryFixed;
}

void CBoundaryDialog::OnBornaKarmana()
{
    if (IsDlgButtonChecked(m_nPeriodicButton))
        m_nBoundary = BoundaryPeriodic;
}

void CBoundaryDialog::OnPomoc()
{
    ShowMessageBox(this, WithUnitsHint(m_strHelp, m_strUnitsHint), tr("Pomoc"),
                   MessageIcon::Information);
}
