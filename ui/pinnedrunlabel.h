// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <QString>
#include <QtGlobal>

// The legend text, in the chart texts' $...$ markup, of a pinned run shown
// beside `current`: the pinned run's values of the parameters by which the two
// differ ("$φ$ = 0°, $L$ = 0.002 H"), all five where none differs, in the order
// φ, V_eff, f, R, L, each in six significant digits (in full where six digits
// would write the current run's value), then "R·dt/L = 0.0025" where the step
// ratio differs.
QString pinned_run_label(const modello::FaultParameters &pinned,
                         const modello::FaultParameters &current);

// The legend text of a pinned run: the user's `name` shown as it is written,
// where there is one, else pinned_run_label().
QString pinned_run_legend(const modello::FaultParameters &pinned,
                          const modello::FaultParameters &current, const QString &name);

// The most characters (code points) a pinned run's name may have.
constexpr qsizetype most_name_characters = 40;

// A typed name as it is kept: every run of blanks made one space, none at the ends.
QString kept_run_name(const QString &typed);
// Why a typed name is refused, in Italian: holding a control (a tab or a line
// break among them), format (bidirectional marks and overrides among them),
// line or paragraph separator, private or unassigned code point, or a broken
// UTF-16 sequence; or longer than most_name_characters once kept. Empty where
// it is taken.
QString refused_run_name(const QString &typed);
