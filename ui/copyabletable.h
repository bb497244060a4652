// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTableWidget>

class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QString;

// A read-only table of figures that can be read cell by cell, by the keyboard
// and by assistive technology, and copied: Ctrl+C and the context menu's
// "Copia" take the selected rows (every row when none is selected), "Copia
// tutta la tabella" every row, each
// with the headers, as tab-separated text and as an HTML table. The menu opens
// on a right click, the menu key or Shift+F10.
class CopyableTable : public QTableWidget
{
    Q_OBJECT

public:
    CopyableTable(const QString &name, QWidget *parent);

    // The rows given (all of them when `rows` is empty) with the headers.
    QMimeData *copied(QList<int> rows) const;
    void copy_selection() const;
    void copy_all() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open_menu(const QPoint &global, bool from_keyboard = false);
    QList<int> selected_rows() const;
};
