// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusBar.h"

#include <QLabel>

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent), m_pane(new QLabel(this))
{
    m_pane->setTextFormat(Qt::PlainText);
    addWidget(m_pane, 1);
    setSizeGripEnabled(true);
}

void CStatusBar::SetText(const QString& text)
{
    m_pane->setText(text);
}

QString CStatusBar::Text() const
{
    return m_pane->text();
}
