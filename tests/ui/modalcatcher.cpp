// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "modalcatcher.h"

#include <QAbstractButton>
#include <QApplication>

// Looks every 5 ms for a visible, active QMessageBox, notes what it shows and ends it with the
// result Ok. The timer also fires inside the box's own exec(), which therefore returns. Other
// modal dialogs are left open.
ModalCatcher::ModalCatcher()
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalCatcher::poll);
    timer.start();
}

void ModalCatcher::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    QStringList buttons;
    for (QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    boxes.append({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                  box->parentWidget(), box->isModal(), buttons});
    box->done(QMessageBox::Ok);
}
