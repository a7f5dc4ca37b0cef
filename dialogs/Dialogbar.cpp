#include "Dialogbar.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"
#include "sim/Preset.h"

CDialogbar::CDialogbar(QWidget* parent)
    : CBoundaryDialog(IDD_BAR, IDC_BORNA,
                      tr("J-ilość przedziałów na które zostało podzielone pudełko\n"
                         "V-wysokość bariery potencjału wyrażony w jednostkach "
                         "średniej energi paczki falowej"),
                      parent)
{
}

void CDialogbar::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_J, m_nJ);
    DDV_MinMaxInt(pDX, m_nJ, kGridPointsLimits.lowest, kGridPointsLimits.highest);
    DDX_Text(pDX, IDC_V, m_dV);
    const RealLimits& limits = *PresetFor(PresetKind::Barrier).strength;
    DDV_MinMaxDouble(pDX, m_dV, limits.lowest, limits.highest);
}
