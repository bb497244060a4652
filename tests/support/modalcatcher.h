// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Closes every message box that opens while it exists, and remembers what each
// showed, so that a test never waits on a modal dialog. The window's own
// message box with a selectable text (a QDialog, SelectableMessageBox) counts
// as one too: its text is its "text" property, its icon Information.
class ModalCatcher : public QObject
{
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        Qt::TextFormat format;
        QWidget *parent;
        bool modal;
        QStringList buttons;
    };

    // A box already open when the catcher is made for what may open on top of
    // it is `left_open`: it is neither closed nor counted.
    explicit ModalCatcher(QWidget *left_open = nullptr);

    QList<Box> boxes;
    // Run once, while the next box is open, before the catcher closes it: the
    // first for a QMessageBox, the second for a SelectableMessageBox.
    std::function<void(QMessageBox *)> while_open;
    std::function<void(QDialog *)> while_selectable_open;

private:
    void poll();

    QTimer timer;
    QWidget *left_open;
};
