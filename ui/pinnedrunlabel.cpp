// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/pinnedrunlabel.h"

#include "model/analisiguasto.h"
#include "model/testonumeri.h"

#include <QChar>
#include <QStringList>

#include <array>

using modello::FaultParameters;
using modello::formatta_cifre_leggibili;
using modello::rapporto_di_passo;
using modello::testo_breve;

namespace {

// Builds the legend text of a pinned run and decides which typed names may stand in its place.
// pinned_run_label() compares two parameter sets and joins the values that differ, and
// pinned_run_legend() uses it where no name is given. refused_run_name() checks a name as it was
// typed but measures the form that kept_run_name() makes of it. The functions share no mutable
// state, so they can be called in any order.
constexpr int shown_digits = 6;

// `value` in six significant digits, or in full where six would write it as `other`.
QString distinct_text(double value, double other)
{
    const std::string six = formatta_cifre_leggibili(value, shown_digits);
    // 50.00001 beside 50 rounds to the same six digits, so the longer text is taken to keep the
    // difference visible. Equal values stay at six digits.
    return QString::fromStdString(
        value != other && six == formatta_cifre_leggibili(other, shown_digits) ? testo_breve(value)
                                                                               : six);
}

// The code point's Unicode category refuses it in a name: it would act on the
// text around it (controls, bidirectional marks, separators) or show as nothing.
bool refused_in_a_name(uint code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString pinned_run_label(const FaultParameters &pinned, const FaultParameters &current)
{
    // The angle first: the parameter a comparison most often varies.
    struct Entry {
        double FaultParameters::*value;
        const char16_t *symbol;
        const char16_t *unit;
    };
    static constexpr std::array<Entry, 5> entries{{
        {&FaultParameters::phi_guasto_deg, u"$φ$ = ", u"°"},
        {&FaultParameters::V_eff, u"$V_{eff}$ = ", u" V"},
        {&FaultParameters::f, u"$f$ = ", u" Hz"},
        {&FaultParameters::R, u"$R$ = ", u" Ω"},
        {&FaultParameters::L, u"$L$ = ", u" H"},
    }};
    // Two equal sets would leave the list empty, so this makes the loop write out all five values.
    const bool same = pinned == current;
    QStringList parts;
    for (const Entry &entry : entries) {
        const double value = pinned.*entry.value;
        const double other = current.*entry.value;
        if (same || value != other)
            parts.append(QString::fromUtf16(entry.symbol) + distinct_text(value, other)
                         + QString::fromUtf16(entry.unit));
    }
    // R and L both doubled give two entries above but the same ratio, which is then left out.
    const double ratio = rapporto_di_passo(pinned.R, pinned.L);
    const double current_ratio = rapporto_di_passo(current.R, current.L);
    if (ratio != current_ratio)
        parts.append(QStringLiteral("$R$·$dt$/$L$ = ") + distinct_text(ratio, current_ratio));
    return parts.join(QStringLiteral(", "));
}

QString pinned_run_legend(const FaultParameters &pinned, const FaultParameters &current,
                          const QString &name)
{
    if (name.isEmpty())
        return pinned_run_label(pinned, current);
    // Every dollar sign literal: the name is shown as it was typed.
    QString literal = name;
    // replace() works in place, hence the copy. Without the backslash a dollar sign would be read
    // as the start or end of markup.
    return literal.replace(u'$', QStringLiteral("\\$"));
}

QString kept_run_name(const QString &typed)
{
    return typed.simplified();
}

QString refused_run_name(const QString &typed)
{
    // Comes first because toUcs4() puts a replacement character where a surrogate stands alone,
    // and the loop below would let that pass.
    if (!QStringView(typed).isValidUtf16())
        return QStringLiteral("Il nome contiene una sequenza di caratteri non valida.");
    // Looks at the text before it is simplified: a tab is refused as U+0009 here, though
    // kept_run_name() would turn it into a space.
    for (const uint code : typed.toUcs4())
        if (refused_in_a_name(code))
            return QStringLiteral("Il nome contiene il carattere invisibile o di controllo "
                                  "U+%1, che non può avere.")
                .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    // Blanks at the ends do not count, and a character that takes two UTF-16 units counts once.
    const qsizetype characters = kept_run_name(typed).toUcs4().size();
    if (characters > most_name_characters)
        return QStringLiteral("Il nome ha %1 caratteri: ne può avere al più %2.")
            .arg(characters)
            .arg(most_name_characters);
    return {};
}
