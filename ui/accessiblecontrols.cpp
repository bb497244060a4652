// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/accessiblecontrols.h"

#include "ui/comboboxaccessible.h"
#include "ui/fieldaccessible.h"
#include "chart/menuaccessible.h"
#include "ui/textviewaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>
#include <QWidget>

namespace {

bool is_text_view(QObject *object)
{
    return qobject_cast<QTextEdit *>(object) != nullptr
        || qobject_cast<QPlainTextEdit *>(object) != nullptr;
}

// Every line edit, combo box, menu and text edit but a spin box's line edit: a
// spin box reads its text itself, and keeps it out of the tree.
bool takes_ours(QObject *object)
{
    if (const auto *field = qobject_cast<QLineEdit *>(object))
        return field->objectName() != QLatin1String("qt_spinbox_lineedit");
    return qobject_cast<QComboBox *>(object) != nullptr || qobject_cast<QMenu *>(object) != nullptr
        || is_text_view(object);
}

QAccessibleInterface *make_for_controls(const QString &, QObject *object)
{
    if (!takes_ours(object))
        return nullptr;
    if (auto *field = qobject_cast<QLineEdit *>(object))
        return new FieldAccessible(field);
    if (auto *menu = qobject_cast<QMenu *>(object))
        return new MenuAccessible(menu);
    if (is_text_view(object))
        return new TextViewAccessible(static_cast<QAbstractScrollArea *>(object));
    return new ComboBoxAccessible(static_cast<QComboBox *>(object));
}

bool is_ours(QAccessibleInterface *accessible)
{
    return dynamic_cast<FieldAccessible *>(accessible) != nullptr
        || dynamic_cast<ComboBoxAccessible *>(accessible) != nullptr
        || dynamic_cast<MenuAccessible *>(accessible) != nullptr
        || dynamic_cast<TextViewAccessible *>(accessible) != nullptr;
}

} // namespace

void install_accessible_controls()
{
    // Installing the same factory again does nothing.
    QAccessible::installFactory(make_for_controls);
    // An interface made before (by an event of the widget, while a screen
    // reader runs) is cached for the widget's lifetime: it goes, and ours comes.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!takes_ours(widget))
            continue;
        QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(widget);
        if (existing != nullptr && !is_ours(existing)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
            QAccessible::queryAccessibleInterface(widget);
        }
    }
}
