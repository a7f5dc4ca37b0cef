// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

// What an edit control of a dialog template takes from the keyboard: only digits when it has
// the number-only style (a dropped character brings up a tool tip that says so), and, without
// horizontal auto-scrolling, no more text than its visible width shows, as the window
// system's single-line edit control refuses a character that does not fit. Text set by the
// program is not limited.
class CEditValidator : public QValidator
{
    Q_OBJECT

public:
    CEditValidator(QLineEdit* edit, bool digitsOnly, bool autoScroll);

    State validate(QString& input, int& pos) const override;

    // The tool tip shown when a number-only field drops a character.
    static constexpr const char* kDigitsOnlyHint = "Only digits can be typed here.";

private:
    int VisibleTextWidth() const;

    QLineEdit* m_edit;
    bool m_bDigitsOnly;
    bool m_bAutoScroll;
};
