// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correntetermica.h"

#include <cmath>

namespace modello {

double fattore_m_iec60909(double kappa, double f, double T_k)
{
    const double esponente = 2 * f * T_k * std::log(kappa - 1);
    // expm1 keeps the digits as kappa tends to 2.
    return esponente == 0 ? 2 : std::expm1(2 * esponente) / esponente;
}

CorrenteTermica corrente_termica_iec60909(const PiccoIec60909 &picco, double f, double T_k)
{
    CorrenteTermica termica;
    termica.T_k = T_k;
    termica.m = fattore_m_iec60909(picco.kappa, f, T_k);
    termica.I_th = picco.I_k * std::sqrt(termica.m + termica.n);
    termica.integrale = termica.I_th * termica.I_th * T_k;
    return termica;
}

} // namespace modello
