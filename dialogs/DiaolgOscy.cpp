#include "DiaolgOscy.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"
#include "sim/Preset.h"

CDiaolgOscy::CDiaolgOscy(QWidget* parent)
    : CBoundaryDialog(IDD_OSCY, IDC_BORNA,
                      tr("J-ilość przedziałów na które zostało podzielone pudełko\n"
                         "K-współczynnik sprężystości wyrażony w jednostkach "
                         "średniej energi paczki falowej"),
                      parent)
{
}

void CDiaolgOscy::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_J, m_nJ);
    DDV_MinMaxInt(pDX, m_nJ, kGridPointsLimits.lowest, kGridPointsLimits.highest);
    DDX_Text(pDX, IDC_K, m_dK);
    const RealLimits& limits = *PresetFor(PresetKind::Oscillator).strength;
    DDV_MinMaxDouble(pDX, m_dK, limits.lowest, limits.highest);
}
