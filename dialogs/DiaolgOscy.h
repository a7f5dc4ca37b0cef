// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PresetDialog.h"

// "Oscylator harmoniczny": J, the spring constant K in energy units and the boundary code.
class CDiaolgOscy : public CPresetDialog
{
    Q_OBJECT

public:
    explicit CDiaolgOscy(QWidget* parent = nullptr);

    double& m_dK = m_dStrength;
};
