// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class QMenu;
class QString;

// A menu as assistive technology reads it, in place of Qt's: a popup menu whose
// children are its entries, each a MenuEntryAccessible, so that a checkable
// entry tells its state; Qt's menu counts only children of its own kinds, and
// a screen reader takes one whose place in its menu is unknown for one gone.
class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(QMenu *menu);

    QString text(QAccessible::Text kind) const override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QMenu *menu() const;
};
