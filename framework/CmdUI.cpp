// SPDX-License-Identifier: GPL-3.0-or-later
#include "CmdUI.h"

#include <QAction>

// Passes an item's state on to its QAction, or skips that when there is none; the enabled flag is
// also kept here, for IsEnabled to report.
void CCmdUI::Enable(bool enabled)
{
    m_bEnabled = enabled;
    if (m_pAction != nullptr)
        m_pAction->setEnabled(enabled);
}

void CCmdUI::SetText(const QString& text)
{
    if (m_pAction != nullptr)
        m_pAction->setText(text);
}

void CCmdUI::Show(bool shown)
{
    if (m_pAction != nullptr)
        m_pAction->setVisible(shown);
}

void CCmdUI::SetCheck(int check)
{
    if (m_pAction != nullptr) {
        // An action that is not checkable ignores setChecked, so this comes first.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(check != 0);
    }
}
