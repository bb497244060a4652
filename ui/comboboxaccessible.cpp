// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/comboboxaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>

ComboBoxAccessible::ComboBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{ }

QComboBox *ComboBoxAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

QString ComboBoxAccessible::value() const
{
    return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        const QString caption = QAccessibleWidget::text(t);
        // A screen reader finds an editable box's value in its line edit; that
        // of one that is not it reads from the name alone.
        if (caption.isEmpty())
            text = value();
        else if (box()->isEditable() || value().isEmpty())
            text = caption;
        else
            text = caption + QStringLiteral(": ") + value();
    } else if (t == QAccessible::Value) {
        text = value();
    } else if (t == QAccessible::Accelerator) {
        text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    return text;
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    state.editable = box()->isEditable();
    return state;
}

int ComboBoxAccessible::childCount() const
{
    return box()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child == nullptr)
        return -1;
    if (child->object() == box()->view())
        return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *ComboBoxAccessible::childAt(int x, int y) const
{
    if (box()->isEditable()
        && box()->lineEdit()->rect().contains(box()->lineEdit()->mapFromGlobal(QPoint(x, y))))
        return child(1);
    return nullptr;
}

QAccessibleInterface *ComboBoxAccessible::focusChild() const
{
    if (box()->isEditable())
        return child(1);
    return QAccessibleWidget::focusChild();
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString ComboBoxAccessible::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return {};
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
