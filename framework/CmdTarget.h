// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>

class CCmdUI;

// An object that handles commands: its message map binds command ids to handlers and to
// update handlers, which enable or check the items that issue the command.
class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of the command; false when this object has none.
    virtual bool OnCommand(int id);
    // Lets the update handler set the item's state; an item with a command handler but no
    // update handler is enabled. False when this object handles neither.
    virtual bool OnUpdateCommand(CCmdUI& ui);

protected:
    void MapCommand(int id, std::function<void()> handler);
    void MapUpdate(int id, std::function<void(CCmdUI*)> handler);

private:
    std::map<int, std::function<void()>> m_commands;
    std::map<int, std::function<void(CCmdUI*)>> m_updates;
};
