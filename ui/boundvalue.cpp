// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/boundvalue.h"

#include "model/testonumeri.h"
#include "ui/fieldlengthlimit.h"

#include <QLineEdit>

using modello::leggi_numero;
using modello::testo_breve;

BoundValue::BoundValue(double initial)
    : initial_text(QString::fromStdString(testo_breve(initial)))
{ }

void BoundValue::bind(QLineEdit *field, const QString &caption)
{
    this->field = field;
    this->caption = caption;
    field->setAccessibleName(caption);
    // Never cut: a text too long for any number is refused whole, with a word.
    new FieldLengthLimit(field, caption);
    field->setText(initial_text);
}

void BoundValue::set(double value)
{
    const QString text = QString::fromStdString(testo_breve(value));
    if (field) {
        // Shown from its start: a long number's first digits matter most.
        field->setText(text);
        field->setCursorPosition(0);
    } else {
        initial_text = text;
    }
}

QString BoundValue::text() const
{
    return field ? field->text() : initial_text;
}

double BoundValue::get() const
{
    return leggi_numero(text().toStdString(), caption.toStdString());
}

void BoundValue::select_for_correction() const
{
    if (!field)
        return;
    // The window had the focus before the box and takes it back, even where no
    // window manager gives it back; inside the window it goes to this field.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    field->window()->activateWindow();
}
