// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/analisiguasto.h"

#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/risultatichiave.h"

#include <cmath>
#include <numbers>

namespace modello {

namespace {

ConfrontoPicco confronta(const FaultParameters &p)
{
    ConfrontoPicco confronto;
    confronto.phi_guasto_deg = p.phi_guasto_deg;
    confronto.picco_eulero = corrente_di_picco(calcola_corrente_eulero(p));
    confronto.esatto = picco_esatto(CorrenteEsatta(p), durata_campioni());
    const double riferimento = std::fabs(confronto.esatto.valore);
    confronto.scarto_relativo = (confronto.picco_eulero - riferimento) / riferimento;
    return confronto;
}

} // namespace

double rapporto_di_passo(double R, double L)
{
    return R * dt / L;
}

RegimeDelPasso regime_del_passo(double rapporto)
{
    if (rapporto < 1)
        return RegimeDelPasso::stabile;
    if (rapporto < 2)
        return RegimeDelPasso::oscillante;
    return RegimeDelPasso::instabile;
}

double durata_campioni()
{
    return static_cast<double>(N_steps - 1) * dt;
}

AnalisiGuasto analizza_guasto(const FaultParameters &p)
{
    AnalisiGuasto analisi;
    // The model refuses the branch first, so that no figure is computed for it.
    analisi.angolo_dato = confronta(p);
    const double X = 2 * std::numbers::pi * p.f * p.L;
    analisi.modulo_impedenza = std::hypot(p.R, X);
    analisi.costante_di_tempo = p.L / p.R;
    analisi.rapporto_di_passo = rapporto_di_passo(p.R, p.L);
    analisi.regime = regime_del_passo(analisi.rapporto_di_passo);
    analisi.iec = picco_iec60909(p);
    FaultParameters peggiore = p;
    peggiore.phi_guasto_deg = angolo_di_guasto_peggiore_deg(p, durata_campioni());
    analisi.angolo_peggiore = confronta(peggiore);
    return analisi;
}

std::vector<std::size_t> creste(const std::vector<double> &i)
{
    std::vector<std::size_t> indici;
    for (std::size_t k = 1; k + 1 < i.size(); ++k) {
        // The first sample after a flat stretch decides whether it was a top.
        std::size_t dopo = k + 1;
        while (dopo + 1 < i.size() && i[dopo] == i[k])
            ++dopo;
        const bool massimo = i[k] > i[k - 1] && i[dopo] < i[k];
        const bool minimo = i[k] < i[k - 1] && i[dopo] > i[k];
        if (massimo || minimo)
            indici.push_back(k);
        k = dopo - 1;
    }
    return indici;
}

} // namespace modello
