// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QString;

// The state of one user-interface item (menu item, toolbar button or accelerator) that an
// update handler sets for its command.
class CCmdUI
{
public:
    // For an item shown on screen; with no action the state is only recorded, as when an
    // accelerator asks whether its command may run.
    explicit CCmdUI(int id, QAction* action = nullptr) : m_nID(id), m_pAction(action) {}

    void Enable(bool enabled = true);
    void SetCheck(int check = 1);
    // A menu item's text, and whether it is there at all (items of a list that may be
    // shorter, as the recent files).
    void SetText(const QString& text);
    void Show(bool shown = true);

    int GetID() const { return m_nID; }
    bool IsEnabled() const { return m_bEnabled; }

private:
    int m_nID;
    QAction* m_pAction;
    bool m_bEnabled = false;
};
