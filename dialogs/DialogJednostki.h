// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

// "Jednostki": the numbers in the box's own units, or for an electron in a box of a length in
// nanometres (x in nm, E and V in eV, t in fs).
class CDialogJednostki : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogJednostki(QWidget* parent = nullptr);

    bool m_bPhysical = false;
    double m_dBoxLength = 1.0;  // nm

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnPomoc();
};
