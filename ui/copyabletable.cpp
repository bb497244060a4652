// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/copyabletable.h"

#include "chart/chartmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <utility>

CopyableTable::CopyableTable(const QString &name, QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The corner button selects the whole table; it is named like the rest.
    if (auto *corner = findChild<QAbstractButton *>())
        corner->setAccessibleName(QStringLiteral("Seleziona tutta la tabella"));
}

QList<int> CopyableTable::selected_rows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

CopyableTable::Cells CopyableTable::cells(QList<int> rows) const
{
    if (rows.isEmpty())
        for (int row = 0; row < rowCount(); ++row)
            rows.append(row);
    // A header of two lines is one line in the copy.
    const auto header_text = [](const QTableWidgetItem *item) {
        return item ? item->text().replace(u'\n', u' ') : QString();
    };
    const bool row_headers = !verticalHeader()->isHidden();
    Cells shown;
    if (row_headers)
        shown.headers.append(QString());
    for (int column = 0; column < columnCount(); ++column)
        shown.headers.append(header_text(horizontalHeaderItem(column)));
    for (const int row : rows) {
        QStringList cells;
        if (row_headers)
            cells.append(header_text(verticalHeaderItem(row)));
        for (int column = 0; column < columnCount(); ++column)
            cells.append(header_text(item(row, column)));
        shown.rows.push_back(cells);
    }
    return shown;
}

QMimeData *CopyableTable::copied(QList<int> rows) const
{
    const Cells shown = cells(std::move(rows));
    const auto html_row = [](const QStringList &cells, const char *tag) {
        QString line = QStringLiteral("<tr>");
        for (const QString &cell : cells)
            line += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), cell.toHtmlEscaped());
        return line + QStringLiteral("</tr>");
    };
    QString text = shown.headers.join(u'\t') + u'\n';
    QString html = QStringLiteral("<table>") + html_row(shown.headers, "th");
    for (const QStringList &cells : shown.rows) {
        text += cells.join(u'\t') + u'\n';
        html += html_row(cells, "td");
    }
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(html + QStringLiteral("</table>"));
    return data;
}

void CopyableTable::copy_selection() const
{
    QApplication::clipboard()->setMimeData(copied(selected_rows()));
}

void CopyableTable::copy_all() const
{
    QApplication::clipboard()->setMimeData(copied({}));
}

void CopyableTable::open_menu(const QPoint &global, bool from_keyboard)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(QStringLiteral("Copia"), this, [this] { copy_selection(); });
    copy->setShortcut(QKeySequence::Copy);
    menu->addAction(QStringLiteral("Copia tutta la tabella"), this, [this] { copy_all(); });
    if (from_keyboard)
        popup_from_keyboard(menu, global);
    else
        menu->popup(global);
}

void CopyableTable::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        open_menu(event->globalPos());
    } else {
        // From the keyboard: at the current cell, or the table's corner.
        const QRect cell = visualRect(currentIndex());
        open_menu(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0)), true);
    }
    event->accept();
}

void CopyableTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus())
        QTableWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void CopyableTable::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy_selection();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F10
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&request);
        return;
    }
    QTableWidget::keyPressEvent(event);
}
