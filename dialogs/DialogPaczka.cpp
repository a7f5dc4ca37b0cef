// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPaczka.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "UnitsHint.h"
#include "sim/InputLimits.h"

// Edits the energy, width and direction of the packet. The two numbers travel through
// DoDataExchange, while the direction bypasses it: OnInitDialog marks the radio pair from
// m_nDirection, and the click handlers write the member as soon as a button is chosen, before the
// dialog is closed.
CDialogPaczka::CDialogPaczka(QWidget* parent) : CDialog(DialogResource(IDD_PACZKA), parent)
{
    OnClicked(IDC_RIGHT, [this] { OnRight(); });
    OnClicked(IDC_LEFT, [this] { OnLeft(); });
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

bool CDialogPaczka::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A negative value marks left; zero counts as right, like the positive values.
    CheckRadioButton(IDC_RIGHT, IDC_LEFT, m_nDirection < 0 ? IDC_LEFT : IDC_RIGHT);
    return true;
}

void CDialogPaczka::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ENERGY, m_dEnergy);
    // The help text promises an energy above 0, not equal to it, hence a different check from the
    // width's.
    DDV_AboveMaxDouble(pDX, m_dEnergy, kPacketEnergyLimits.lowest, kPacketEnergyLimits.highest);
    DDX_Text(pDX, IDC_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, kPacketWidthLimits.lowest, kPacketWidthLimits.highest);
}

void CDialogPaczka::OnRight()
{
    // Only a button that is checked after the click sets the direction, so a notice from the one
    // that loses its mark changes nothing.
    if (IsDlgButtonChecked(IDC_RIGHT))
        m_nDirection = +1;
}

void CDialogPaczka::OnLeft()
{
    if (IsDlgButtonChecked(IDC_LEFT))
        m_nDirection = -1;
}

void CDialogPaczka::OnPomoc()
{
    ShowMessageBox(
        this,
        WithUnitsHint(tr("E - średnia energia kinetyczna paczki falowej w jednostkach średniej "
           "energii paczki standardowej, większa od 0 i najwyżej 100\n"
           "S - odchylenie standardowe |ψ(x,0)|² w jednostkach długości pudełka, "
           "od 0.005 do 0.2\nKierunek - w którą stronę porusza się paczka\n"
           "Zmiany obowiązują od następnego wyboru potencjału"),
                      m_strUnitsHint),
        tr("Pomoc"), MessageIcon::Information);
}
