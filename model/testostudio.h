// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/studiometodo.h"

#include <string>
#include <vector>

namespace modello {

// Where r = R dt / L lies against the two values at which a method changes its
// behaviour: at 1 explicit Euler's factor 1 - r is zero, at 2 it is -1 and the
// trapezoidal factor (1 - r/2) / (1 + r/2) is zero. "At" means within
// tolleranza_soglia of the value, relatively, so that an r typed as 1 or 2 and
// turned into a step and back counts as that value.
enum class ZonaDelRapporto { sotto_1, uguale_1, tra_1_e_2, uguale_2, oltre_2 };
inline constexpr double tolleranza_soglia = 1e-9;
ZonaDelRapporto zona_del_rapporto(double rapporto);

// The fewest steps in a period of the source for the samples to follow the sine.
inline constexpr double passi_per_periodo_minimi = 10;
// The fewest steps in the span for the samples to show how the current goes.
inline constexpr std::size_t passi_nell_intervallo_minimi = 10;

// r with four significant digits, or with as many more as it takes for the text
// read back to lie in the same ZonaDelRapporto as r: 1.99999 is "1.99999", never
// "2.000"; 0.0050000001 is "0.005000".
std::string testo_del_rapporto(double rapporto);

// The note on the step studied, in Italian, a sentence a line: the step and r; what
// each method does to the decaying part, with its amplification factor; and, where
// they apply, that the step samples the sine too coarsely (fewer than
// passi_per_periodo_minimi steps a period), that the span holds few steps (fewer
// than passi_nell_intervallo_minimi), and after which step a method's samples are no
// longer finite numbers. No number is written rounded across a threshold it is
// compared with.
std::vector<std::string> nota_dello_studio(const StudioDelPasso &studio);

} // namespace modello
