// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/fieldlengthlimit.h"

#include "model/testonumeri.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

using modello::testo_breve;

FieldLengthLimit::FieldLengthLimit(QLineEdit *field, const QString &caption)
    : QValidator(field)
    , field(field)
    , caption(caption)
    , kept(field->text())
{
    // QLineEdit cuts whatever goes beyond its own limit without a word, and a
    // number cut short reads as another number ("0.000…1" as 0). One character
    // more than allowed lets every longer text reach validate(), which refuses
    // it, and bounds what a paste of any size costs.
    field->setMaxLength(max_length + 1);
    field->setValidator(this);
    connect(field, &QLineEdit::textChanged, this, &FieldLengthLimit::keep_or_restore);
}

QValidator::State FieldLengthLimit::validate(QString &text, int &) const
{
    if (text.size() <= max_length)
        return Acceptable;
    // The field never holds such a text, so this is an edit being refused,
    // whichever way it came (assistive technology asks here before it sets a
    // text, and sets nothing when refused).
    tell_the_user();
    return Invalid;
}

void FieldLengthLimit::keep_or_restore(const QString &text)
{
    // An edit that validate() refuses is undone by the line edit itself; only
    // setText(), which assistive technology uses, keeps a refused text.
    if (text.size() <= max_length)
        kept = text;
    else
        field->setText(kept);
}

void FieldLengthLimit::tell_the_user() const
{
    // Called from inside the line edit's change, maybe more than once for one
    // refusal: the box waits for the event loop, and one refusal gives one box.
    if (notice_pending)
        return;
    notice_pending = true;
    // Queued on the field, which owns this object: the call goes with both.
    QMetaObject::invokeMethod(
        field,
        [this] {
            notice_pending = false;
            // Only assistive technology reaches a field under an open box;
            // the text is refused all the same, but boxes are not stacked.
            // A field of a modal dialog is under no box: the box goes over it.
            const QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != field->window())
                return;
            show_message(field->window(), QMessageBox::Warning,
                         QStringLiteral("Testo troppo lungo"),
                         QStringLiteral("Il campo «%1» accetta al massimo %2 caratteri, ben più di "
                                        "quanti ne servano per un numero. Il testo inserito li "
                                        "avrebbe superati ed è stato rifiutato per intero: il "
                                        "campo conserva il testo di prima.")
                             .arg(caption, QString::fromStdString(testo_breve(max_length))));
        },
        Qt::QueuedConnection);
}
