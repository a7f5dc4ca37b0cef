// SPDX-License-Identifier: GPL-3.0-or-later
#include "View.h"

#include <QPainter>
#include <QResizeEvent>

CView::CView(QWidget* parent) : QWidget(parent)
{
    // The standard view class paints its background in the system window colour.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void CView::OnSize(int /*type*/, int /*cx*/, int /*cy*/) {}

void CView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    OnDraw(painter);
}

void CView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}
