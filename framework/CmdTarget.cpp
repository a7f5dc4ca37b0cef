// SPDX-License-Identifier: GPL-3.0-or-later
#include "CmdTarget.h"

#include "CmdUI.h"

// Looks up command ids in two maps, one for running a command and one for setting the state of its
// item, and returns false for an id found in neither place it searched, so that the caller can
// turn elsewhere.
bool CCmdTarget::OnCommand(int id)
{
    const auto handler = m_commands.find(id);
    if (handler == m_commands.end())
        return false;
    handler->second();
    return true;
}

bool CCmdTarget::OnUpdateCommand(CCmdUI& ui)
{
    if (const auto update = m_updates.find(ui.GetID()); update != m_updates.end()) {
        update->second(&ui);
        return true;
    }
    if (m_commands.count(ui.GetID()) != 0) {
        ui.Enable(true);
        return true;
    }
    return false;
}

void CCmdTarget::MapCommand(int id, std::function<void()> handler)
{
    // Mapping an id again replaces its earlier handler.
    m_commands[id] = std::move(handler);
}

void CCmdTarget::MapUpdate(int id, std::function<void(CCmdUI*)> handler)
{
    m_updates[id] = std::move(handler);
}
