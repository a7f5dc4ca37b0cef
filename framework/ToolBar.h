// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

#include <functional>

class CCmdUI;
struct FrameResources;

// A dockable toolbar whose buttons issue command ids.
class CToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CToolBar(QWidget* parent = nullptr);

    // Makes one button per id of the resource, with its image and its tooltip (the text
    // after the '\n' of the id's string). A pressed button calls issue with its id.
    bool LoadToolBar(const FrameResources& resources, std::function<void(int)> issue);

    // Sets each button's state through update, which reports whether the id has a handler;
    // a button whose command nobody handles is disabled.
    void UpdateButtons(const std::function<bool(CCmdUI&)>& update);

    QAction* ButtonFor(int id) const;

    // Images are drawn on light grey, which becomes the button face; black, dark grey and
    // white become the button text, shadow and highlight colours of the palette.
    static QPixmap ButtonImage(const QImage& bitmap, int index, QSize size, const QPalette& palette);
};
