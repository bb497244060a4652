// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

namespace modello {

class CorrenteEsatta;

// A largest absolute current: its value with sign, A, and when it flows, s.
struct PiccoCorrente {
    double valore = 0;
    double tempo = 0;
};

// The largest absolute value of the continuous current on [0, t_ultimo]: every
// zero of the derivative is bracketed on a grid finer than a period and, while
// the decaying part matters, than the time constant, and then bisected to the
// last bit; the end points count too.
PiccoCorrente picco_esatto(const CorrenteEsatta &corrente, double t_ultimo);

// The fault angle in (-90, 90] degrees whose exact current has the largest
// absolute peak on [0, t_ultimo]. The current is cos(phi) a(t) + sin(phi) b(t),
// with a and b the currents at 0 and 90 degrees, so the largest peak over all
// angles is the largest value of sqrt(a^2 + b^2), reached at the angle
// atan2(b, a) of that instant: one search in time instead of one per angle.
// Angles 180 degrees apart give currents of opposite sign, so the half turn
// covers all. The fault angle of `p` is not read.
double angolo_di_guasto_peggiore_deg(const FaultParameters &p, double t_ultimo);

} // namespace modello
