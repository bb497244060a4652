// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/focuscue.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRectF>
#include <QWidget>

FocusCue::FocusCue(QWidget *widget)
    : QObject(widget)
    , widget(widget)
{
    widget->installEventFilter(this);
}

bool FocusCue::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget || event->type() != QEvent::Paint || !widget->hasFocus())
        return QObject::eventFilter(watched, event);
    // The widget paints itself first (event() passes no filter), then the frame
    // goes over it, still inside the widget's paint event.
    static_cast<QObject *>(widget)->event(event);
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    return true;
}
