// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

// A potential dialog: besides its fields it has the two radio buttons of the boundary
// condition ("Stale" and "Borna Karmana") and a "Help" button.
class CBoundaryDialog : public CDialog
{
    Q_OBJECT

public:
    int m_nBoundary = 0;  // the opener sets it before the dialog is shown
    // What the box's units are in the physical units shown (UnitsHint), after the help; empty
    // in box units.
    QString m_strUnitsHint;

    // Click handlers: a selected radio button stores its code; Help shows the help text.
    void OnStale();
    void OnBornaKarmana();
    void OnPomoc();

protected:
    CBoundaryDialog(int templateId, int periodicButtonId, QString helpText, QWidget* parent);

    // Loads the fields and selects the radio button of m_nBoundary; a code other than 0 or
    // 1 selects neither.
    bool OnInitDialog() override;

private:
    int m_nPeriodicButton;
    QString m_strHelp;
};
