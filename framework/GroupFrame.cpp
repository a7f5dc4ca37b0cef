// SPDX-License-Identifier: GPL-3.0-or-later
#include "GroupFrame.h"

#include <QPainter>

CGroupFrame::CGroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
}

QRect CGroupFrame::TitleRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    const int indent = metrics.averageCharWidth();
    return {indent + kTitleGap, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

QRect CGroupFrame::FrameRect() const
{
    const int top = title().isEmpty() ? 0 : fontMetrics().height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

void CGroupFrame::paintEvent(QPaintEvent* /*event*/)
{
    // An etched line, dark with a light one inside it. (The style's own group frame moves
    // its top line below a title, onto the controls the template places there.)
    QPainter painter(this);
    const QRect frame = FrameRect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    const QRect text = TitleRect();
    if (text.isEmpty())
        return;
    // The title breaks the frame's top line.
    painter.fillRect(text.adjusted(-kTitleGap, 0, kTitleGap, 0), palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}
