#pragma once

#include <QString>

#include <vector>

// A dialog described as its resource template: positions and sizes in dialog units, which
// the dialog converts with its font's metrics.
struct DialogControl
{
    enum class Kind { DefPushButton, PushButton, Label, GroupBox, RadioButton, Edit };

    Kind kind;
    int id;  // -1: a control without an id
    QString text;
    int x, y, width, height;
    bool digitsOnly = false;  // edit fields: only digits can be typed
    bool autoScroll = false;  // edit fields: the text scrolls horizontally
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
inline DialogControl DefPushButton(int id, const QString& text, int x, int y, int w, int h)
{
    return {DialogControl::Kind::DefPushButton, id, text, x, y, w, h};
}
inline DialogControl PushButton(int id, const QString& text, int x, int y, int w, int h)
{
    return {DialogControl::Kind::PushButton, id, text, x, y, w, h};
}
inline DialogControl Label(const QString& text, int x, int y, int w, int h)
{
    return {DialogControl::Kind::Label, -1, text, x, y, w, h};
}
inline DialogControl GroupBox(const QString& text, int x, int y, int w, int h, int id = -1)
{
    return {DialogControl::Kind::GroupBox, id, text, x, y, w, h};
}
inline DialogControl RadioButton(int id, const QString& text, int x, int y, int w, int h)
{
    return {DialogControl::Kind::RadioButton, id, text, x, y, w, h};
}
inline DialogControl EditField(int id, int x, int y, int w, int h, bool digitsOnly, bool autoScroll)
{
    return {DialogControl::Kind::Edit, id, QString(), x, y, w, h, digitsOnly, autoScroll};
}
