// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/boundvalue.h"

#include "model/numbertext.h"

#include <QLineEdit>

#include <limits>

BoundValue::BoundValue(double initial)
    : initial_text(QString::fromStdString(testo_breve(initial)))
{ }

void BoundValue::bind(QLineEdit *field, const QString &caption)
{
    this->field = field;
    this->caption = caption;
    // QLineEdit cuts a text at 32767 characters by default, and a long number
    // cut short reads as another number without any error ("0.000…1" as 0).
    // Kept whole, it is read as typed and refused if it is no number.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(initial_text);
}

QString BoundValue::text() const
{
    return field ? field->text() : initial_text;
}

double BoundValue::get() const
{
    return leggi_numero(text().toStdString(), caption.toStdString());
}
