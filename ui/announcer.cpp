// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace {

QAccessibleInterface *make_notification(const QString &, QObject *object)
{
    auto *announcer = qobject_cast<Announcer *>(object);
    if (announcer == nullptr)
        return nullptr;
    return new QAccessibleWidget(announcer, QAccessible::Notification);
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    // Before anything asks for this widget's interface; installing twice does nothing.
    QAccessible::installFactory(make_notification);
    setFixedSize(0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    // Shown along with its window, it would speak on the window's opening.
    if (!parentWidget()->isVisible())
        return;
    hide();
    setAccessibleName(text);
    show();
}
