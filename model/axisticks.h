// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace modello {

// The ticks and labels of one linear axis, the way a plotting library labels
// them: round steps of 1, 2 or 5 times a power of ten, every label with the same
// number of decimals (the fewest that tell the ticks apart), and for very large
// or very small magnitudes one power of ten taken out of all the labels.
struct TaccheAsse {
    // A tick labelled "2" stands for 2 · 10^esponente; 0 for ordinary magnitudes.
    int esponente = 0;
    // Tick positions in label units (value / 10^esponente), ascending; the first
    // and the last are the ends of the axis. At least two.
    std::vector<double> valori;
    // The text of each tick, in the same order.
    std::vector<std::string> etichette;
};

// The ticks of an axis that must show every value from `minimo` to `massimo`.
// The same two numbers always give the same ticks. Labels are written with
// std::to_chars, whatever the locale. A range that is flat (or flat to within
// the precision of its labels) is widened by 5 % on each side, or to -1 .. 1
// around zero; ends that are not finite give the ticks of 0 .. 1.
TaccheAsse tacche_asse(double minimo, double massimo);

// `valore` / 10^esponente without overflow or underflow in between, for every
// exponent that tacche_asse() gives: how a value is put in label units.
double in_unita_di_etichetta(double valore, int esponente);
// The way back: `valore` in label units times 10^esponente, likewise in two steps.
double da_unita_di_etichetta(double valore, int esponente);

} // namespace modello
