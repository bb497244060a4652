// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

// Closes every message box that opens while it exists, and remembers what each
// showed, so that a test never waits on a modal dialog.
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

    ModalCatcher();

    QList<Box> boxes;

private:
    void poll();

    QTimer timer;
};
