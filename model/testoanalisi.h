// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/analisiguasto.h"

#include <string>
#include <vector>

namespace modello {

// The published accuracy of IEC 60909's i_p against this transient, as the
// validation page words it for the window.
extern const char *const accuratezza_iec60909;

// The lines of the box that sets one run beside IEC 60909, in Italian, numbers
// written whatever the locale: the branch (|Z| to four significant digits, L/R
// in ms, R dt/L with three decimals and what it means for the curve), the
// standard's I''k, kappa and i_p (one line saying it does not apply where the
// analysis has no figures for it, at f = 0), the peaks of the model and of the
// exact current at the typed and at the worst angle, and two notes: what V_eff
// stands for, and the accuracy of i_p. An empty string is a blank line.
std::vector<std::string> righe_confronto_iec(const AnalisiGuasto &analisi, double f);

// The note for the chart where the step does not follow the decaying part:
// "R·dt/L = 2.08 ≥ 2: passo instabile, risultati non attendibili" from 2 on,
// "R·dt/L = 1.20: oscillazione numerica all'inizio della curva" from 1 to 2,
// and nothing below 1.
std::string nota_del_passo(double rapporto);

} // namespace modello
