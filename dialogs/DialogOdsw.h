// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

// "Czestotliwosc odswiezania": how many steps pass between two pictures.
class CDialogOdsw : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogOdsw(QWidget* parent = nullptr);

    int m_nEvery = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
