// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/analisiguasto.h"
#include "model/faultparameters.h"

#include <string>
#include <vector>

namespace modello {

// The published accuracy of IEC 60909's i_p against this transient, as the
// validation page words it for the window.
extern const char *const accuratezza_iec60909;

// The lines of the box that sets one run beside IEC 60909, in Italian, numbers
// written whatever the locale and never longer than a word (from a million up
// in exponent form), a figure that cannot be computed said in words: the five
// inputs of the run; the branch (|Z| to four significant digits, L/R in ms,
// R dt/L and what it means for the curve, in the words of nota_del_passo); the
// standard's I''k, kappa, i_p and thermal current for T_k = 0.1 s (one line
// saying it does not apply where the analysis has no figures for it, at
// f <= 0) beside the Joule integrals of the run; the peaks of the model and of
// the exact current at the typed angle and at the worst angles of each, or
// that every angle gives the same peak where it does within 0.01 %; and the
// notes: how a negative frequency is read, what V_eff stands for, and the
// accuracy of i_p. An empty string is a blank line.
std::vector<std::string> righe_confronto_iec(const AnalisiGuasto &analisi);

// What the step makes of the decaying part, for the chart's note and the box:
// nothing below R dt/L = 1; at 1 (within tolleranza_soglia, model/testostudio.h)
// "R·dt/L = 1.000: la parte unidirezionale si annulla in un passo, senza
// oscillazione numerica"; between 1 and 2 the zigzag's factor per step, how
// long it lasts and how far above the exact peak the peak can lie
// (scarto_massimo_del_picco); from 2 on "R·dt/L = 2.083 ≥ 2: passo instabile,
// risultati non attendibili". The ratio is testo_del_rapporto's, which keeps it
// on its side of 1 and 2: 1.999 is "1.999", never "2.000".
std::string nota_del_passo(const FaultParameters &p);

} // namespace modello
