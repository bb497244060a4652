// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QWidget;

// A modal box like an information message box, with one OK button, whose
// plain text can be selected, with the mouse or the keyboard, and copied:
// Ctrl+C copies the selection, or the whole text where none is made. Its text
// is wrapped to a fixed width, so that showing it lays the text out once: a
// message box sizes itself anew, at several widths, every time it is shown.
// Made once and kept, it opens again with a new text.
class SelectableMessageBox : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    SelectableMessageBox(const QString &title, QWidget *owner);

    // Shows `text` and returns once the box is dismissed.
    void show_text(const QString &text);
    QString text() const;
    Qt::TextInteractionFlags text_interaction_flags() const;
    // The label that shows the text, for selecting in it.
    QLabel *text_label() const { return label; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void copy() const;

    QLabel *label;
};
