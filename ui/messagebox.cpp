// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/messagebox.h"

#include <QApplication>
#include <QString>

// Shows a message in a blocking box that lives only for the call, and reports whether Qt has any
// modal widget active.
void show_message(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool a_modal_box_is_open()
{
    return QApplication::activeModalWidget() != nullptr;
}
