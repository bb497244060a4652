// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QModelIndex;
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

    // The headers, each on one line (an empty one over the rows' own headers,
    // where they are shown), and the cells of the rows given (all of them
    // when `rows` is empty), each row's header first.
    struct Cells {
        QStringList headers;
        std::vector<QStringList> rows;
    };
    Cells cells(QList<int> rows) const;
    // The same as tab-separated text and as an HTML table.
    QMimeData *copied(QList<int> rows) const;
    void copy_selection() const;
    void copy_all() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Qt 6.4 tells assistive technology of a new current cell as of the focus
    // moving there, even while the table does not have it: a screen reader
    // then leaves the field being typed in for the table. Only a table that
    // has the focus tells it.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open_menu(const QPoint &global, bool from_keyboard = false);
    QList<int> selected_rows() const;
};
