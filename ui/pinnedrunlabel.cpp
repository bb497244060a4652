// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/pinnedrunlabel.h"

#include "model/testonumeri.h"

#include <QStringList>

#include <array>

using modello::FaultParameters;
using modello::testo_breve;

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
    const bool same = pinned == current;
    QStringList parts;
    for (const Entry &entry : entries) {
        const double value = pinned.*entry.value;
        if (same || value != current.*entry.value)
            parts.append(QString::fromUtf16(entry.symbol)
                         + QString::fromStdString(testo_breve(value))
                         + QString::fromUtf16(entry.unit));
    }
    return parts.join(QStringLiteral(", "));
}
