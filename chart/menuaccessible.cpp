// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/menuaccessible.h"

#include "chart/menuentryaccessible.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>

MenuAccessible::MenuAccessible(QMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{ }

QMenu *MenuAccessible::menu() const
{
    return static_cast<QMenu *>(widget());
}

QString MenuAccessible::text(QAccessible::Text kind) const
{
    const QString text = QAccessibleWidget::text(kind);
    return text.isEmpty() && kind == QAccessible::Name ? menu()->windowTitle() : text;
}

QAccessibleInterface *MenuAccessible::parent() const
{
    // A submenu is the child of its entry in the menu or the menu bar that shows it.
    QAction *opener = menu()->menuAction();
    QList<QObject *> holders{menu()->parentWidget()};
    holders += opener->associatedObjects();
    for (QObject *holder : holders) {
        auto *owner = qobject_cast<QWidget *>(holder);
        if ((qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner))
            && owner->actions().contains(opener))
            return menu_entry_accessible(owner, opener);
    }
    // A context menu is a window of its own, which Qt gives the application
    // for its parent; a widget that lists its open menu among its children
    // (a chart does) is its parent, so that the menu has a place there.
    if (QWidget *owner = menu()->parentWidget()) {
        QAccessibleInterface *holder = QAccessible::queryAccessibleInterface(owner);
        if (holder && holder->indexOfChild(this) >= 0)
            return holder;
    }
    return QAccessibleWidget::parent();
}

int MenuAccessible::childCount() const
{
    return static_cast<int>(menu()->actions().size());
}

QAccessibleInterface *MenuAccessible::child(int index) const
{
    const QList<QAction *> entries = menu()->actions();
    if (index < 0 || index >= entries.size())
        return nullptr;
    return menu_entry_accessible(menu(), entries[index]);
}

int MenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child == nullptr)
        return -1;
    return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
}

QAccessibleInterface *MenuAccessible::childAt(int x, int y) const
{
    QAction *entry = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return entry && !entry->isSeparator() ? menu_entry_accessible(menu(), entry) : nullptr;
}
