// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

#include <string>

// "Metoda obliczen": the time-stepping scheme of the next set-ups, one of the schemes' table.
class CDialogMetoda : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogMetoda(QWidget* parent = nullptr);

    std::string m_scheme;  // a name of the table; the opener sets it before the dialog is shown

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnPomoc();
};
