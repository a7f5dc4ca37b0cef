// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogLabel.h"

#include <algorithm>

// Refits the label's text to its rectangle on every resize.
CDialogLabel::CDialogLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
}

int CDialogLabel::TextWidth() const
{
    return fontMetrics().horizontalAdvance(text());
}

void CDialogLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FitText();
}

void CDialogLabel::FitText()
{
    // Starts from the parent's font, not the label's own, so that an earlier narrowing does not
    // add up.
    QFont narrower = parentWidget() != nullptr ? parentWidget()->font() : font();
    const int room = width() - kRightGap;
    const int natural = QFontMetrics(narrower).horizontalAdvance(text());
    // An empty text must not reach the division below.
    if (natural <= room || natural == 0) {
        setFont(narrower);
        return;
    }
    // Stretch is a percentage of the normal width; the font engine scales the glyphs.
    for (int stretch = 100 * room / natural; stretch >= kMinStretch; --stretch) {
        // With room 90 and natural width 100, the search starts at 90 percent.
        narrower.setStretch(stretch);
        if (QFontMetrics(narrower).horizontalAdvance(text()) <= room)
            break;
    }
    setFont(narrower);
}
