// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "modalcatcher.h"

#include <QAbstractButton>
#include <QApplication>

#include <utility>

// Looks for an active modal widget every 5 ms, notes what it shows, runs a hook if one is set and
// closes it with done(). The timer goes on firing in the nested event loop of a modal exec(), so
// the box is closed while the test's own code is blocked there.
ModalCatcher::ModalCatcher(QWidget *left_open)
    : left_open(left_open)
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalCatcher::poll);
    timer.start();
}

void ModalCatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == left_open)
        return;
    auto *selectable = qobject_cast<QDialog *>(modal);
    // Recognised by class name, as it is no QMessageBox and its text can be read through the
    // property.
    if (selectable && modal->inherits("SelectableMessageBox")) {
        QStringList buttons;
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
            buttons.append(button->text());
        boxes.append({modal->windowTitle(), modal->property("text").toString(),
                      QMessageBox::Information, Qt::PlainText, modal->parentWidget(),
                      modal->isModal(), buttons});
        if (while_selectable_open)
            std::exchange(while_selectable_open, nullptr)(selectable);
        selectable->done(QDialog::Accepted);
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return;
    QStringList buttons;
    for (QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    boxes.append({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                  box->parentWidget(), box->isModal(), buttons});
    // std::exchange() empties the hook before calling it, so it serves one box and may set the
    // hook for the next.
    if (while_open)
        std::exchange(while_open, nullptr)(box);
    box->done(QMessageBox::Ok);
}
