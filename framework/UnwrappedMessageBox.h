// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

// Qt wraps a message box's text once a line is wider than about half the screen; this box
// turns the wrapping off after Qt has laid it out and takes the width of its longest line.
class CUnwrappedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};
