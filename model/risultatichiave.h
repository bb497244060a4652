// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

namespace modello {

struct CurrentTrace;

// Largest absolute current of the trace, in amperes. A single NaN sample makes
// the result NaN; otherwise an infinite sample makes it infinite.
double corrente_di_picco(const CurrentTrace &trace);

// X / R of the branch, with X = 2 pi f L.
double rapporto_x_r(double f, double R, double L);

} // namespace modello
