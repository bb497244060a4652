// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/guadagnodelpasso.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/piccoesatto.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace modello {

// Measures how the fixed step dt alters the branch's current. guadagno_del_passo gives the complex
// gain, and scarto_massimo_del_picco turns its modulus into a bound on the peak.
std::complex<double> guadagno_del_passo(const FaultParameters &p)
{
    const double omega = 2 * std::numbers::pi * p.f;
    const std::complex<double> j(0, 1);
    const double x = rapporto_di_passo(p.R, p.L);
    return (p.R + j * (omega * p.L)) * (dt / p.L) / (std::exp(j * (omega * dt)) - 1.0 + x);
}

double scarto_massimo_del_picco(const FaultParameters &p)
{
    const double x = rapporto_di_passo(p.R, p.L);
    const bool un_periodo = std::fabs(p.f) * durata_campioni() >= 1 || p.f == 0;
    // The range is negated so that a NaN ratio gives NaN too.
    if (!(x >= 1 && x <= 2) || !un_periodo || !picco_calcolabile(p.f, durata_campioni()))
        return std::numeric_limits<double>::quiet_NaN();
    // The bound is |G| - 1 at x = 1 and 2 |G| - 1 at x = 2.
    return std::abs(guadagno_del_passo(p)) * (1 + std::fabs(1 - x)) - 1;
}

} // namespace modello
