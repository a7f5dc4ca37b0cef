// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogMetoda.h"

#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "schemes/ProgramSchemes.h"

namespace {

// Offers the schemes of the program's table as radio buttons, where button i stands for entry i.
// OnInitDialog turns the name in m_scheme into an index to select its button, and DoDataExchange
// turns the selected button back into a name when the dialog is saved.
int SchemeCount()
{
    return static_cast<int>(ProgramSchemes().size());
}

// The index of the scheme so named in the table; the default's for a name it does not have.
int IndexOf(const std::string& name)
{
    const Scheme* scheme = SchemeNamed(name, ProgramSchemes());
    // The difference from the start of the table is the index, which holds because the search was
    // given that same table.
    return scheme == nullptr ? 0 : static_cast<int>(scheme - ProgramSchemes().data());
}

}  // namespace

CDialogMetoda::CDialogMetoda(QWidget* parent) : CDialog(DialogResource(IDD_METODA), parent)
{
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

bool CDialogMetoda::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A name missing from the table selects the first button, so saving the dialog unchanged
    // replaces that name with the first scheme's.
    CheckRadioButton(MethodButtonId(0), MethodButtonId(SchemeCount() - 1),
                     MethodButtonId(IndexOf(m_scheme)));
    return true;
}

void CDialogMetoda::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Loading needs nothing here, as OnInitDialog selects the button itself.
    if (!pDX->m_bSaveAndValidate)
        return;
    // With no button selected, m_scheme keeps its earlier name.
    for (int i = 0; i < SchemeCount(); ++i) {
        if (IsDlgButtonChecked(MethodButtonId(i)))
            m_scheme = std::string(ProgramSchemes()[static_cast<std::size_t>(i)].name);
    }
}

void CDialogMetoda::OnPomoc()
{
    ShowMessageBox(this,
                   tr("Leapfrog - jawna metoda oryginału z hamiltonianem siatki; na rzadkiej "
                      "siatce pokazuje fizykę siatki, nie podręcznika (przy J = 500 bariera "
                      "przepuszcza 31 % zamiast 76 %)\n"
                      "Rozszczepienie operatora - energia kinetyczna k² jak w kontinuum "
                      "(transformata Fouriera): fizyka podręcznika już przy J = 500\n"
                      "Crank-Nicolson - niejawna i unitarna, z hamiltonianem siatki; stabilna "
                      "dla każdego kroku czasowego\n"
                      "Zmiany obowiązują od następnego wyboru potencjału"),
                   tr("Pomoc"), MessageIcon::Information);
}
