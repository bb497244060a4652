// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>

class QString;
class QWidget;

// A modal information box with one OK button whose plain text can be selected,
// with the mouse or the keyboard, and copied: Ctrl+C copies the selection, or
// the whole text where none is made. Made once and kept, it opens again with a
// new text at a fraction of the cost of a new box.
class SelectableMessageBox : public QMessageBox
{
public:
    SelectableMessageBox(const QString &title, QWidget *owner);

    // Shows `text` and returns once the box is dismissed.
    void show_text(const QString &text);

private:
    void copy() const;
};
