// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PresetDialog.h"

// "Bariera potencjalu": J, the barrier height V in energy units and the boundary code.
class CDialogbar : public CPresetDialog
{
    Q_OBJECT

public:
    explicit CDialogbar(QWidget* parent = nullptr);

    double& m_dV = m_dStrength;
};
