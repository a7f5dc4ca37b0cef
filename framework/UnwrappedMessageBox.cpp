// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnwrappedMessageBox.h"

#include <QLabel>
#include <QLayout>

// Finds Qt's text label by its object name after the base class has laid the box out, then unwraps
// it and fixes the size that results.
void CUnwrappedMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(false);
        setFixedSize(layout()->totalMinimumSize().expandedTo(layout()->totalSizeHint()));
    }
}
