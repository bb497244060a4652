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

// The most periods of the source that the search for a peak looks through: a
// grid of a 400th of a period over many more would take seconds. Over the
// model's window that is f up to 10 kHz, half the rate of its samples, beyond
// which the samples no longer follow the sinusoid anyway.
inline constexpr double periodi_esaminati = 1000;

// Whether picco_esatto and angolo_di_guasto_peggiore_deg compute their figures
// for this frequency over [0, t_ultimo].
bool picco_calcolabile(double f, double t_ultimo);

// An angle in degrees brought into (-90, 90] by half turns, never -0: the
// currents of angles half a turn apart differ only in sign.
double in_mezzo_giro(double gradi);

// The largest absolute value of the continuous current on [0, t_ultimo]: every
// zero of the derivative is bracketed on a grid finer than a period and, while
// the decaying part matters, than the time constant, and then bisected to the
// last bit; the end points count too. NaN for both figures where the grid
// would pass periodi_esaminati periods.
PiccoCorrente picco_esatto(const CorrenteEsatta &corrente, double t_ultimo);

// The fault angle in (-90, 90] degrees whose exact current has the largest
// absolute peak on [0, t_ultimo]. The current is cos(phi) a(t) + sin(phi) b(t),
// with a and b the currents at 0 and 90 degrees, so the largest peak over all
// angles is the largest value of the envelope sqrt(a^2 + b^2), reached at the
// angle atan2(b, a) of that instant. As a' = omega b, the slope of a^2 + b^2
// is 2 V_eff sqrt(2) b e^(-t / tau) / L: the envelope peaks only where b = 0,
// at 0 degrees, and it does so within half a period (docs/validation.md has
// the proof). So the angle is 0 wherever [0, t_ultimo] holds half a period;
// below that frequency the envelope is maximised in time on the grid of
// picco_esatto. Angles 180 degrees apart give currents of opposite sign, so
// the half turn covers all. The fault angle of `p` is not read.
double angolo_di_guasto_peggiore_deg(const FaultParameters &p, double t_ultimo);

} // namespace modello
