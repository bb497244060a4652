// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "modalcatcher.h"

#include <QAbstractButton>
#include <QApplication>

#include <utility>

ModalCatcher::ModalCatcher(QWidget *left_open)
    : left_open(left_open)
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalCatcher::poll);
    timer.start();
}

void ModalCatcher::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == left_open)
        return;
    QStringList buttons;
    for (QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    boxes.append({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                  box->parentWidget(), box->isModal(), buttons});
    if (while_open)
        std::exchange(while_open, nullptr)(box);
    box->done(QMessageBox::Ok);
}
