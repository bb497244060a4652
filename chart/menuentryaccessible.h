// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>
#include <QStringList>

class QAction;
class QObject;
class QRect;
class QString;
class QWidget;
class QWindow;

// One entry of a menu or a menu bar as assistive technology reads it, in place
// of Qt's: the same name, key, place, state and action, but a checkable entry
// is a check box, so that a screen reader says whether it is checked or not.
// Qt 6.4 calls it a menu item, whose state tells only "checked", and its AT-SPI
// bridge leaves out "checkable": Orca then says nothing of an unchecked entry.
// An entry with a submenu has the submenu as its one child.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuEntryAccessible(QWidget *owner, QAction *action);

    QWidget *owner() const { return menu; }
    // An action in more than one menu belongs to the one that asks for it.
    void set_owner(QWidget *owner) { menu = owner; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<QWidget> menu;
    QPointer<QAction> entry;
};

// The interface of `action`'s entry in `owner` (a menu or a menu bar): ours,
// made and registered on first use; one that Qt made before ours goes.
QAccessibleInterface *menu_entry_accessible(QWidget *owner, QAction *action);
