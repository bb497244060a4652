// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <complex>

namespace modello {

// G, the steady response of the explicit step i_(k+1) = (1 - R dt / L) i_k +
// dt v_k / L to the sampled sinusoid of the source, over that of the branch:
// G = (R + j omega L) (dt / L) / (e^(j omega dt) - 1 + R dt / L). The samples'
// steady sinusoid is the exact one with its phasor multiplied by G.
std::complex<double> guadagno_del_passo(const FaultParameters &p);

// How far above the exact peak, as a share of it, the model's peak can lie at
// any fault angle while 1 <= R dt / L <= 2: |G| (1 + |1 - R dt / L|) - 1. The
// samples are the steady sinusoid s_E of amplitude |G| I_ac less
// s_E(0) (1 - R dt / L)^k, so none passes |G| I_ac (1 + |1 - R dt / L|); and
// the exact current passes I_ac at the first crest at which its decaying part
// adds to it, within a period. So it holds with a period of the source within
// the samples' span, up to the frequencies whose peak is computed
// (modello::picco_calcolabile), and at f = 0, where G = 1 and the exact
// current has reached the constant's V_eff sqrt(2) sin(phi) / R within
// e^(-1999) by the end. NaN elsewhere.
double scarto_massimo_del_picco(const FaultParameters &p);

} // namespace modello
