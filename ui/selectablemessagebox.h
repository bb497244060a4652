// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>

class QEvent;
class QObject;
class QTextEdit;
class QWidget;

// A modal box like an information message box, with one OK button, whose
// plain text can be read again, selected, with the mouse or the keyboard, and
// copied: Ctrl+C copies the selection, or the whole text where none is made.
// The text is read-only with a caret and takes the focus as the box opens, so
// that a screen reader reads its first line and each line the caret moves to;
// Tab reaches OK, and Return and Escape close the box from the text too. Its
// text is wrapped to a fixed width, so that showing it lays the text out once:
// a message box sizes itself anew, at several widths, every time it is shown.
// Made once and kept, it opens again with a new text.
class SelectableMessageBox : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    // `text_name` names the text for assistive technology.
    SelectableMessageBox(const QString &title, const QString &text_name, QWidget *owner);

    // Shows `text` and returns once the box is dismissed.
    void show_text(const QString &text);
    QString text() const;
    Qt::TextInteractionFlags text_interaction_flags() const;
    // The read-only text edit that shows the text, for selecting in it.
    QTextEdit *text_view() const { return view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void copy() const;

    QTextEdit *view;
};
