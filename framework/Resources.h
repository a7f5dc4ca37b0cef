// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QSize>
#include <QString>

#include <map>
#include <vector>

// A menu: items with a command id, pop-ups with items of their own, and separators.
struct MenuEntry
{
    QString text;  // with '&' before the mnemonic
    int id = 0;
    std::vector<MenuEntry> items;
    bool separator = false;

    static MenuEntry Item(const QString& text, int id) { return {text, id, {}, false}; }
    static MenuEntry Popup(const QString& text, std::vector<MenuEntry> items)
    {
        return {text, 0, std::move(items), false};
    }
    static MenuEntry Separator() { return {QString(), 0, {}, true}; }
    bool IsPopup() const { return !items.empty(); }
};

// A toolbar: one image per button, cut from one bitmap, and the buttons' command ids in
// order, with 0 for a separator.
struct ToolbarResource
{
    QSize imageSize;
    QImage bitmap;
    std::vector<int> buttons;
};

struct Accelerator
{
    QKeySequence keys;
    int id;
};

// Everything a frame window is built from under one resource id.
struct FrameResources
{
    std::vector<MenuEntry> menu;
    ToolbarResource toolbar;
    std::vector<Accelerator> accelerators;
    QIcon icon;
    // Window title, document name, name for new files, filter name, extension, registry
    // type id, registry type name; separated by '\n'.
    QString documentString;
    // String table: for a command, "status prompt\ntooltip".
    std::map<int, QString> strings;

    // Field n of the document string, empty when missing.
    QString DocumentField(int n) const;
    QString String(int id) const;
};
