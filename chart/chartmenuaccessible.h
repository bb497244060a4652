// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

// The context menu of a figure's canvas as assistive technology reads it: a
// popup menu whose parent is the chart, among whose children the chart lists
// it while it is open (ChartAccessible), so that it has its place there: Qt's
// own menu takes the application for the parent of a menu that is a window of
// its own, which does not list it, and the menu's index in its parent is -1.
// Its children are its entries (ChartMenuEntryAccessible).
class ChartMenuAccessible : public QAccessibleWidget
{
public:
    explicit ChartMenuAccessible(QMenu *menu);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QMenu *menu() const;
};

// One entry of the chart's context menu: named by its text, with its key,
// checked or not where it can be, and pressed by assistive technology as by a
// click.
class ChartMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ChartMenuEntryAccessible(QMenu *menu, QAction *action);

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

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    QPointer<QMenu> owner;
    QPointer<QAction> entry;
};

// The interface of a chart's context menu's entry, made once and kept by the
// accessibility cache as Qt keeps its own.
QAccessibleInterface *chart_menu_entry(QMenu *menu, QAction *action);
