// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Keeps an entry field's text within `max_length` characters without ever
// cutting it: an edit that would make it longer (typed, pasted, dropped, from an
// input method or from assistive technology) is refused whole, the field keeps
// what it had, and a box tells the user why.
class FieldLengthLimit : public QValidator
{
    Q_OBJECT

public:
    // Far more than any number needs: a double written out digit for digit has
    // at most 1077 characters ("-0." and the 1074 decimals of the smallest ones).
    static constexpr int max_length = 4096;

    // Installs itself on `field`, which owns it; `caption` names the field in the box.
    FieldLengthLimit(QLineEdit *field, const QString &caption);

    State validate(QString &text, int &position) const override;

private:
    void keep_or_restore(const QString &text);
    void tell_the_user() const;

    QLineEdit *field;
    QString caption;
    QString kept;
    mutable bool notice_pending = false;
};
