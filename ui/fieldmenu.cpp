// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/fieldmenu.h"

#include "chart/chartmenu.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QVariant>

FieldMenu::FieldMenu(QLineEdit *field, const QList<QAction *> &actions)
    : QObject(field)
    , field(field)
    , actions(actions)
{
    field->installEventFilter(this);
}

bool FieldMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field && event->type() == QEvent::ContextMenu) {
        const auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() == QContextMenuEvent::Mouse)
            open(request->globalPos());
        else
            open_at_cursor();
        // Passed on, the request would reach the field, which would open its own menu too.
        return true;
    }
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift must be the only modifier, the keypad flag aside: Ctrl+Shift+F10 goes on to the
        // field.
        if (key->key() == Qt::Key_F10
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            open_at_cursor();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FieldMenu::open_at_cursor()
{
    // The rectangle is in the field's coordinates and a menu opens at a screen position, hence the
    // mapping; its bottom left leaves the text line in view.
    const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    open(field->mapToGlobal(cursor.bottomLeft()), true);
}

void FieldMenu::open(const QPoint &global, bool from_keyboard)
{
    QMenu *menu = field->createStandardContextMenu();
    menu->addSeparator();
    menu->addActions(actions);
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    // addActions() does not take the actions over: they remain for the next menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (from_keyboard)
        popup_from_keyboard(menu, global);
    else
        menu->popup(global);
}
