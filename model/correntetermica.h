// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/piccoiec60909.h"

namespace modello {

// The thermal equivalent short-circuit current of IEC 60909-0 for a fault of
// duration T_k: I_th = I''k sqrt(m + n), whose square times T_k is the Joule
// integral the standard assigns to the fault. m is the heat of the decaying
// part, m = (e^(4 f T_k ln(kappa - 1)) - 1) / (2 f T_k ln(kappa - 1)); n that of
// the AC part, 1 far from generators, where the AC part does not decay.
struct CorrenteTermica {
    double T_k = 0; // s
    double m = 0;
    double n = 1;
    double I_th = 0; // A RMS
    double integrale = 0; // I_th^2 T_k, A^2 s
};

// m alone, which tends to 2 as kappa tends to 2.
double fattore_m_iec60909(double kappa, double f, double T_k);

// For the standard's figures of a branch at frequency f > 0; T_k > 0.
CorrenteTermica corrente_termica_iec60909(const PiccoIec60909 &picco, double f, double T_k);

} // namespace modello
