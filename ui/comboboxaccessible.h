// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

class QComboBox;
class QString;

// What assistive technology reads of a combo box, in place of the toolkit's
// own interface. That one, on Linux, names a box by its value, so a screen
// reader says "1.10 combo box" and never what the value is of. Here the name
// is the box's caption: its accessible name or the text of the label it is the
// buddy of, the value only where it has neither. A box that cannot be edited
// has its value after its caption ("Dato della rete a monte: Potenza..."):
// Orca reads such a box's value from a selection interface that Qt 6.4 does not
// give, and the toolkit tells of a new value with the box's name. The rest is
// the toolkit's: the list of its items and, when it is editable, its line edit
// are its children, and its one action opens or closes the list.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // An editable box is its line edit's focus proxy, so the line edit never
    // has the focus itself; it is the child that has it all the same.
    QAccessibleInterface *focusChild() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QComboBox *box() const;
    QString value() const;
};
