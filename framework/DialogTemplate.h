// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <vector>

// A dialog described as its resource template: positions and sizes in dialog units, which
// the dialog converts with its font's metrics.
struct DialogControl
{
    enum class Kind { DefPushButton, PushButton, Label, GroupBox, RadioButton, Edit, Picture, TextEdit };

    Kind kind = Kind::Label;
    int id = -1;  // -1: a control without an id
    QString text;
    int x = 0, y = 0, width = 0, height = 0;
    bool digitsOnly = false;  // edit fields: only digits can be typed
    bool autoScroll = false;  // edit fields: the text scrolls horizontally
    QImage image;             // pictures: the bitmap, whose size the control takes
};

struct DialogTemplate
{
    int id;
    QString caption;
    int width, height;
    QString fontFamily = QStringLiteral("MS Sans Serif");
    int fontPoints = 8;
    std::vector<DialogControl> controls;  // in tab order
};

// Shorthands for the control tables.
inline DialogControl MakeControl(DialogControl::Kind kind, int id, const QString& text, int x, int y,
                                 int w, int h)
{
    DialogControl control;
    control.kind = kind;
    control.id = id;
    control.text = text;
    control.x = x;
    control.y = y;
    control.width = w;
    control.height = h;
    return control;
}
inline DialogControl DefPushButton(int id, const QString& text, int x, int y, int w, int h)
{
    return MakeControl(DialogControl::Kind::DefPushButton, id, text, x, y, w, h);
}
inline DialogControl PushButton(int id, const QString& text, int x, int y, int w, int h)
{
    return MakeControl(DialogControl::Kind::PushButton, id, text, x, y, w, h);
}
inline DialogControl Label(const QString& text, int x, int y, int w, int h)
{
    return MakeControl(DialogControl::Kind::Label, -1, text, x, y, w, h);
}
inline DialogControl GroupBox(const QString& text, int x, int y, int w, int h, int id = -1)
{
    return MakeControl(DialogControl::Kind::GroupBox, id, text, x, y, w, h);
}
inline DialogControl RadioButton(int id, const QString& text, int x, int y, int w, int h)
{
    return MakeControl(DialogControl::Kind::RadioButton, id, text, x, y, w, h);
}
inline DialogControl EditField(int id, int x, int y, int w, int h, bool digitsOnly, bool autoScroll)
{
    DialogControl control = MakeControl(DialogControl::Kind::Edit, id, QString(), x, y, w, h);
    control.digitsOnly = digitsOnly;
    control.autoScroll = autoScroll;
    return control;
}
// A field of several lines of plain text; Tab leaves it.
inline DialogControl TextField(int id, int x, int y, int w, int h)
{
    return MakeControl(DialogControl::Kind::TextEdit, id, QString(), x, y, w, h);
}
inline DialogControl Picture(const QImage& image, int x, int y, int w, int h)
{
    DialogControl control = MakeControl(DialogControl::Kind::Picture, -1, QString(), x, y, w, h);
    control.image = image;
    return control;
}
