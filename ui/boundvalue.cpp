// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/boundvalue.h"

#include "model/numbertext.h"
#include "ui/fieldlengthlimit.h"

#include <QLineEdit>

BoundValue::BoundValue(double initial)
    : initial_text(QString::fromStdString(testo_breve(initial)))
{ }

void BoundValue::bind(QLineEdit *field, const QString &caption)
{
    this->field = field;
    this->caption = caption;
    // Never cut: a text too long for any number is refused whole, with a word.
    new FieldLengthLimit(field, caption);
    field->setText(initial_text);
}

void BoundValue::set(double value)
{
    const QString text = QString::fromStdString(testo_breve(value));
    if (field)
        field->setText(text);
    else
        initial_text = text;
}

QString BoundValue::text() const
{
    return field ? field->text() : initial_text;
}

double BoundValue::get() const
{
    return leggi_numero(text().toStdString(), caption.toStdString());
}
