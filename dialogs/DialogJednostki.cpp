// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogJednostki.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "sim/UnitScale.h"

// Chooses between box units and physical units for an electron, and takes the box length in
// nanometres. The radio buttons set m_bPhysical at the click, while the length moves between field
// and member only in DoDataExchange.
CDialogJednostki::CDialogJednostki(QWidget* parent) : CDialog(DialogResource(IDD_JEDNOSTKI), parent)
{
    OnClicked(IDC_UNITS_BOX, [this] { m_bPhysical = false; });
    OnClicked(IDC_UNITS_PHYSICAL, [this] { m_bPhysical = true; });
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

bool CDialogJednostki::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Runs after the base set-up and shows the flag as the opener left it.
    CheckRadioButton(IDC_UNITS_BOX, IDC_UNITS_PHYSICAL,
                     m_bPhysical ? IDC_UNITS_PHYSICAL : IDC_UNITS_BOX);
    return true;
}

void CDialogJednostki::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BOX_LENGTH, m_dBoxLength);
    // The limits are in metres and the field in nanometres, hence the factor 1e9: a limit of 1 m
    // becomes 1000000000. The check follows DDX_Text because it tests the value just read.
    DDV_MinMaxDouble(pDX, m_dBoxLength, kBoxLengthLimits.lowest * 1e9,
                     kBoxLengthLimits.highest * 1e9);
}

void CDialogJednostki::OnPomoc()
{
    ShowMessageBox(this,
                   tr("Jednostki pudełka - pudełko ma długość 1, energie w jednostkach średniej "
                      "energii paczki standardowej\nElektron w pudełku - x w nm, E i V w eV, "
                      "t w fs, dla elektronu w pudełku o podanej długości w nm, od 0.001 do "
                      "1000000000\nWartości w oknach dialogowych pozostają w jednostkach "
                      "pudełka"),
                   tr("Pomoc"), MessageIcon::Information);
}
