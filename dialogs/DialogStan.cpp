// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogStan.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"

namespace {

// The largest level number the fields take; the grid decides at the set-up whether it has it.
constexpr int kHighestLevel = 99999;

// Weighted shares the superposition's button, as the dialog has no choice of its own for it.
// Packet leaves the switch by its break, so the packet button is also the answer for a value
// outside the enumeration.
int ButtonOf(InitialState::Kind kind)
{
    switch (kind) {
    case InitialState::Kind::State: return IDC_START_STATE;
    case InitialState::Kind::Superposition:
    case InitialState::Kind::Weighted: return IDC_START_SUPERPOSITION;
    case InitialState::Kind::Packet: break;
    }
    return IDC_START_PACKET;
}

}  // namespace

CDialogStan::CDialogStan(QWidget* parent) : CDialog(DialogResource(IDD_STAN), parent)
{
    OnClicked(IDC_START_PACKET, [this] { OnChoice(InitialState::Kind::Packet); });
    OnClicked(IDC_START_STATE, [this] { OnChoice(InitialState::Kind::State); });
    OnClicked(IDC_START_SUPERPOSITION, [this] { OnChoice(InitialState::Kind::Superposition); });
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

bool CDialogStan::OnInitDialog()
{
    // The members behind the fields are set before the base class's OnInitDialog, so that they are
    // in place for the exchange that fills the fields.
    if (m_initial.kind == InitialState::Kind::State) {
        m_nState = m_initial.n;
    } else if (m_initial.kind == InitialState::Kind::Superposition) {
        m_nFirst = m_initial.n;
        m_nSecond = m_initial.m;
    } else if (m_initial.kind == InitialState::Kind::Weighted) {
        // A superposition with weights (a lesson's, the command line's) shows its first two
        // states; it stays as it is unless they are changed.
        m_nFirst = m_initial.terms.front().n;
        // A list with the single state 4 shows 4 and 5, so that the two fields differ. The list
        // must hold at least one term.
        m_nSecond = m_initial.terms.size() > 1 ? m_initial.terms[1].n : m_nFirst + 1;
        // Remembered so that DoDataExchange can tell an edited pair from an untouched one.
        m_shownPair = {m_nFirst, m_nSecond};
    }
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_START_PACKET, IDC_START_SUPERPOSITION, ButtonOf(m_initial.kind));
    return true;
}

void CDialogStan::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STATE_N, m_nState);
    DDV_MinMaxInt(pDX, m_nState, 0, kHighestLevel);
    DDX_Text(pDX, IDC_SUPERPOSITION_N, m_nFirst);
    DDV_MinMaxInt(pDX, m_nFirst, 0, kHighestLevel);
    DDX_Text(pDX, IDC_SUPERPOSITION_M, m_nSecond);
    DDV_MinMaxInt(pDX, m_nSecond, 0, kHighestLevel);
    // Only a successful read goes on from here: m_initial keeps its value while the fields are
    // being filled and after a failed range check.
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    // With 2 and 5 shown, reading 2 and 5 back keeps the weights, while 2 and 6 replaces the whole
    // state by a plain superposition. This comes before the test for equal numbers so that the new
    // pair is tested too.
    if (m_initial.kind == InitialState::Kind::Weighted && std::pair(m_nFirst, m_nSecond) != m_shownPair)
        m_initial = InitialState(InitialState::Kind::Superposition, m_nFirst, m_nSecond);
    // Equal numbers matter only when the superposition is chosen; with another choice they pass.
    if (m_initial.kind == InitialState::Kind::Superposition && m_nFirst == m_nSecond) {
        pDX->Fail(tr("Superpozycja potrzebuje dwóch różnych stanów: n i m muszą się różnić."));
        return;
    }
    // A packet or an unedited weighted state takes no number from the fields.
    if (m_initial.kind == InitialState::Kind::State) {
        m_initial.n = m_nState;
    } else if (m_initial.kind == InitialState::Kind::Superposition) {
        m_initial.n = m_nFirst;
        m_initial.m = m_nSecond;
    }
}

void CDialogStan::OnChoice(InitialState::Kind kind)
{
    // Only the kind changes here; the numbers follow in DoDataExchange. No button passes Weighted,
    // so going to another choice and back to the superposition gives the plain pair n, m.
    if (IsDlgButtonChecked(ButtonOf(kind)))
        m_initial.kind = kind;
}

void CDialogStan::OnPomoc()
{
    ShowMessageBox(this,
                   tr("Paczka gaussowska - paczka falowa z okna \"Paczka falowa\" (domyślnie)\n"
                      "Stan stacjonarny n - n-ty stan własny hamiltonianu siatki (n od 0): "
                      "|ψ|² nie zmienia się w czasie\n"
                      "Superpozycja n, m - (ψ_n + ψ_m)/√2: |ψ|² drga z okresem 2π/(E_m - E_n)\n"
                      "Zmiany obowiązują od następnego wyboru potencjału"),
                   tr("Pomoc"), MessageIcon::Information);
}
