// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/selectablemessagebox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QString>

SelectableMessageBox::SelectableMessageBox(const QString &title, QWidget *owner)
    : QMessageBox(QMessageBox::Information, title, QString(), QMessageBox::Ok, owner)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto *copy_text = new QShortcut(QKeySequence::Copy, this);
    connect(copy_text, &QShortcut::activated, this, [this] { copy(); });
}

void SelectableMessageBox::show_text(const QString &text)
{
    setText(text);
    exec();
}

void SelectableMessageBox::copy() const
{
    QString copied = text();
    for (const QLabel *label : findChildren<QLabel *>())
        if (label->hasSelectedText())
            copied = label->selectedText();
    QGuiApplication::clipboard()->setText(copied);
}
