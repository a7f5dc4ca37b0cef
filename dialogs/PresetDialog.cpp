// SPDX-License-Identifier: GPL-3.0-or-later
#include "PresetDialog.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "sim/InputLimits.h"

// Serves several presets with one class: the kind is looked up as a command, whose dialog, help
// text and strength field set up the base and the members, and each exchange then fetches the
// strength range of that kind.
CPresetDialog::CPresetDialog(PresetKind kind, QWidget* parent)
    : CPresetDialog(PresetCommandFor(kind), parent)
{
}

CPresetDialog::CPresetDialog(const PresetCommand& command, QWidget* parent)
    : CBoundaryDialog(command.dialog, IDC_BORNA, command.helpText, parent),
      m_kind(command.kind),
      m_nStrengthField(command.strengthField)
{
}

void CPresetDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_J, m_nJ);
    DDV_MinMaxInt(pDX, m_nJ, kGridPointsLimits.lowest, kGridPointsLimits.highest);
    DDX_Text(pDX, m_nStrengthField, m_dStrength);
    // The kind must have a strength range, as the pointer is followed without a test.
    const RealLimits& limits = *PresetFor(m_kind).strength;
    DDV_MinMaxDouble(pDX, m_dStrength, limits.lowest, limits.highest);
}
