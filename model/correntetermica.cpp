// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correntetermica.h"

#include <cmath>

namespace modello {

CorrenteTermica corrente_termica_iec60909(const PiccoIec60909 &picco, double f, double T_k)
{
    CorrenteTermica termica;
    termica.T_k = T_k;
    const double esponente = 2 * f * T_k * std::log(picco.kappa - 1);
    // m tends to 2 as kappa tends to 2; expm1 keeps the digits on the way.
    termica.m = esponente == 0 ? 2 : std::expm1(2 * esponente) / esponente;
    termica.I_th = picco.I_k * std::sqrt(termica.m + termica.n);
    termica.integrale = termica.I_th * termica.I_th * T_k;
    return termica;
}

} // namespace modello
