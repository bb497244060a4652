// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/errormark.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QStyle>

ErrorMark::ErrorMark(QLineEdit *field)
    : QObject(field)
    , field(field)
{
    field->installEventFilter(this);
}

int ErrorMark::icon_size() const
{
    return field->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, field);
}

void ErrorMark::set(const QString &reason)
{
    if (reason == why)
        return;
    why = reason;
    field->setToolTip(why);
    field->setAccessibleDescription(why);
    // Room for the icon at the trailing end, so that the text never runs under it.
    QMargins margins = field->textMargins();
    const int room = shown() ? icon_size() + 2 : 0;
    if (field->layoutDirection() == Qt::RightToLeft)
        margins.setLeft(room);
    else
        margins.setRight(room);
    field->setTextMargins(margins);
    field->update();
}

bool ErrorMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field || event->type() != QEvent::Paint || !shown())
        return QObject::eventFilter(watched, event);
    // The field paints itself first (event() passes no filter), then the icon over it.
    static_cast<QObject *>(field)->event(event);
    const int size = icon_size();
    const QRect inside = field->rect().adjusted(2, 0, -2, 0);
    const int x
        = field->layoutDirection() == Qt::RightToLeft ? inside.left() : inside.right() - size + 1;
    QPainter painter(field);
    field->style()
        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, field)
        .paint(&painter, QRect(x, (field->height() - size) / 2, size, size));
    return true;
}
