// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/WinApp.h"

// The application: start-up and the idle hook that drives the simulation.
class CTavon_1_1App : public CWinApp
{
public:
    CTavon_1_1App();

    bool InitInstance() override;
    // Runs the view's idle tick after the framework's own idle processing; asks for more
    // idle calls while the simulation runs.
    bool OnIdle(long lCount) override;
    QStringList ProfileKeys() const override;
};
