// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialog.h"

#include <QString>

// "Zapisz lekcje": the title and the notes a lesson is saved with, in the window's language.
class CDialogLekcja : public CDialog
{
    Q_OBJECT

public:
    explicit CDialogLekcja(QWidget* parent = nullptr);

    QString m_title;  // one line, not empty
    QString m_notes;  // a few lines

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
