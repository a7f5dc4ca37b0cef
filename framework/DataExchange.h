// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FieldText.h"

#include <QString>

class CDialog;

// The direction and the state of one data exchange between a dialog's fields and its
// members. The first field that fails stops the exchange: every later call does nothing.
class CDataExchange
{
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    // Shows the framework's message, puts the focus in the last field exchanged with its
    // whole text selected, and stops the exchange.
    void Fail(const QString& message);
    bool Failed() const { return m_bFailed; }

    CDialog* const m_pDlgWnd;
    const bool m_bSaveAndValidate;
    int m_idLastControl = 0;

private:
    bool m_bFailed = false;
};

// Field text <-> member. Saving parses the text; blanks and tabs may surround the number.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
// Plain text, of a line field or of a field of several lines, as it stands.
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// Inclusive range checks of the value just saved.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum);
// A range open at its lower end: above the lowest value, at most the highest.
void DDV_AboveMaxDouble(CDataExchange* pDX, double value, double above, double maximum);

