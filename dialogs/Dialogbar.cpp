// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogbar.h"

// Starts the barrier preset with J at 0 instead of the base class's 300.
CDialogbar::CDialogbar(QWidget* parent) : CPresetDialog(PresetKind::Barrier, parent)
{
    m_nJ = 0;
}
