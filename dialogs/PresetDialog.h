// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoundaryDialog.h"

#include "resources/PresetCommands.h"

// The dialog of a preset of "Przykladowy potencjal": J, the preset's strength in energy units
// and the boundary code, each checked against the preset's ranges.
class CPresetDialog : public CBoundaryDialog
{
    Q_OBJECT

public:
    explicit CPresetDialog(PresetKind kind, QWidget* parent = nullptr);

    int m_nJ = 300;
    double m_dStrength = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CPresetDialog(const PresetCommand& command, QWidget* parent);

    PresetKind m_kind;
    int m_nStrengthField;
};
