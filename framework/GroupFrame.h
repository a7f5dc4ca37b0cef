// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

// A group box of a dialog template, drawn as the templates were laid out for: the frame's
// top line at half the height of the text, the title set into that line one character in
// from the left, so that the title keeps clear of the dialog's edge and the controls placed
// a line below the box's top keep clear of the frame. A box without a title is a plain frame
// on its rectangle.
class CGroupFrame : public QGroupBox
{
    Q_OBJECT

public:
    CGroupFrame(const QString& title, QWidget* parent);

    // Where the title's text is drawn, and the frame's rectangle, in the box's coordinates.
    QRect TitleRect() const;
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kTitleGap = 2;  // pixels between the title and the broken line
};
