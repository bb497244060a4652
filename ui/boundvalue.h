// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QLineEdit;

// A number edited through one entry field. It starts from a default, which the
// field shows once bound; after that the field's text is the value, whatever
// the user typed, and it is converted only when read.
class BoundValue
{
public:
    explicit BoundValue(double initial);

    // Gives the field the current text. The caption names the field in the
    // message of a failed read, and to assistive technology.
    void bind(QLineEdit *field, const QString &caption);

    // Gives the field the shortest text that reads back as `value`, as a
    // value derived elsewhere is put into the window, shown from its start.
    void set(double value);

    QString text() const;
    // Throws ErroreLettura when the text is not a number.
    double get() const;
    // Gives the field the focus with its whole text selected, for the user to
    // type over a value that a message named.
    void select_for_correction() const;

private:
    QString initial_text;
    QString caption;
    QLineEdit *field = nullptr;
};
