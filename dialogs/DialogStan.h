// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"
#include "sim/InitialState.h"

#include <utility>

// "Stan poczatkowy": what the next set-ups start from, the Gaussian packet, the grid's
// stationary state n, or the superposition of the states n and m.
class CDialogStan : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogStan(QWidget* parent = nullptr);

    InitialState m_initial;  // the opener sets it before the dialog is shown

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChoice(InitialState::Kind kind);
    void OnPomoc();

    // The numbers of both choices are kept, whichever is chosen.
    int m_nState = 0;
    int m_nFirst = 0;
    int m_nSecond = 1;
    std::pair<int, int> m_shownPair{-1, -1};  // a weighted superposition's first two states
};
