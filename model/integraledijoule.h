// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

namespace modello {

struct CurrentTrace;

// The integral of i^2 dt of the samples over the simulated window, A^2 s: each
// sample held over its step, as the integration holds it, so that the 2000
// samples span T_end. NaN when a sample is not finite; infinite when the sum
// overflows.
double integrale_di_joule(const CurrentTrace &trace);

// The integral of i^2 dt of the exact current of p over [0, durata], A^2 s, by
// five-point Gauss-Legendre rule on cells of a 16th of a period and, over the
// first 60 time constants, of a quarter of one: a relative error below 1e-11.
// NaN where the cells would pass periodi_esaminati periods (model/piccoesatto.h).
double integrale_di_joule_esatto(const FaultParameters &p, double durata);

} // namespace modello
