// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

// "Tempo": how many frames a second the window draws at most; 0 for no limit.
class CDialogTempo : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogTempo(QWidget* parent = nullptr);

    int m_nFramesPerSecond = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnPomoc();
};
