// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

// "Paczka falowa": the packet's mean energy E, its width S and the direction it moves in;
// they apply from the next set-up of any potential.
class CDialogPaczka : public CDialog
{
    Q_OBJECT

public:
    QString m_strUnitsHint;  // after the help, in physical units (UnitsHint)
    explicit CDialogPaczka(QWidget* parent = nullptr);

    double m_dEnergy = 1.0;
    double m_dWidth = 0.0;
    int m_nDirection = +1;  // +1 to the right ("W prawo"), -1 to the left ("W lewo")

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnRight();
    void OnLeft();
    void OnPomoc();
};
