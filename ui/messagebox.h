// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>

class QString;
class QWidget;

// Shows a modal box with one OK button over `owner` and returns once it is
// dismissed. Its text is plain text, never markup: it may quote what was typed.
void show_message(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                  const QString &text);

// Whether a modal box is open. While one is, the window's actions must do
// nothing: mouse and keyboard cannot reach them then, but assistive technology
// can still press a button or trigger a menu entry.
bool a_modal_box_is_open();
