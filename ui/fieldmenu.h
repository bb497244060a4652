// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>

class QAction;
class QEvent;
class QLineEdit;
class QPoint;

// An entry field's context menu with entries of the program's own: the
// toolkit's edit entries (undo, cut, copy, paste, select all, in Qt's
// translation), a separator, then the given actions. It opens where the
// field's own would, on a right click or the menu key, and also on Shift+F10,
// which Qt's fields leave alone; from the keyboard, at the text cursor with its
// first entry active. It
// belongs to the field.
class FieldMenu : public QObject
{
    Q_OBJECT

public:
    FieldMenu(QLineEdit *field, const QList<QAction *> &actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QPoint &global, bool from_keyboard = false);
    void open_at_cursor();

    QLineEdit *field;
    QList<QAction *> actions;
};
