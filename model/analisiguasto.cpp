// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/analisiguasto.h"

#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/integraledijoule.h"
#include "model/picchisugliangoli.h"
#include "model/risultatichiave.h"
#include "model/testostudio.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace modello {

namespace {

// The model runs before the exact solution, so a branch it refuses throws here first. The relative
// gap is positive when Euler overshoots: a model peak of 11 against an exact peak of -10 gives
// 0.1. A NaN model peak carries through to the gap.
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

// The same at another angle.
ConfrontoPicco confronta(FaultParameters p, double phi_guasto_deg)
{
    // The parameters are a copy, so the caller's typed angle stays as it was.
    p.phi_guasto_deg = phi_guasto_deg;
    return confronta(p);
}

} // namespace

double rapporto_di_passo(double R, double L)
{
    return R * dt / L;
}

RegimeDelPasso regime_del_passo(double rapporto)
{
    switch (zona_del_rapporto(rapporto)) {
    case ZonaDelRapporto::sotto_1:
        return RegimeDelPasso::stabile;
    case ZonaDelRapporto::uguale_1:
        return RegimeDelPasso::un_passo;
    case ZonaDelRapporto::tra_1_e_2:
        return RegimeDelPasso::oscillante;
    // At exactly 2 the factor 1 - 2 = -1 flips the decaying part without shrinking it, so this
    // case belongs with the unstable ones.
    case ZonaDelRapporto::uguale_2:
    case ZonaDelRapporto::oltre_2:
        break;
    }
    return RegimeDelPasso::instabile;
}

double durata_campioni()
{
    return static_cast<double>(N_steps - 1) * dt;
}

AnalisiGuasto analizza_guasto(const FaultParameters &p)
{
    AnalisiGuasto analisi;
    analisi.parametri = p;
    // The model refuses the branch first, so that no figure is computed for it.
    analisi.angolo_dato = confronta(p);
    const double X = 2 * std::numbers::pi * p.f * p.L;
    analisi.modulo_impedenza = std::hypot(p.R, X);
    analisi.costante_di_tempo = p.L / p.R;
    analisi.rapporto_di_passo = rapporto_di_passo(p.R, p.L);
    analisi.regime = regime_del_passo(analisi.rapporto_di_passo);
    analisi.iec = picco_iec60909(p);
    if (analisi.iec)
        analisi.termica = corrente_termica_iec60909(*analisi.iec, p.f, T_end);
    // The search covers the same span as confronta(), so the angle found and the peak compared
    // refer to one window.
    analisi.angolo_peggiore = confronta(p, angolo_di_guasto_peggiore_deg(p, durata_campioni()));

    const PicchiSugliAngoli picchi = picchi_di_eulero_sugli_angoli(p);
    // After an overflow no angle stands out as the worst, so every figure becomes NaN instead of
    // being computed at a meaningless angle.
    if (std::isfinite(picchi.massimo)) {
        analisi.angolo_peggiore_eulero = confronta(p, picchi.angolo_del_massimo);
    } else {
        constexpr double nessun_valore = std::numeric_limits<double>::quiet_NaN();
        analisi.angolo_peggiore_eulero
            = {nessun_valore, nessun_valore, {nessun_valore, nessun_valore}, nessun_valore};
    }
    // Peaks from 8 to 10 give 0.2; a zero current gives 0 / 0, hence NaN.
    analisi.dispersione_sugli_angoli = (picchi.massimo - picchi.minimo) / picchi.massimo;

    analisi.joule_eulero = integrale_di_joule(calcola_corrente_eulero(p));
    analisi.joule_esatto = integrale_di_joule_esatto(p, T_end);
    return analisi;
}

std::vector<std::size_t> creste(const std::vector<double> &i)
{
    std::vector<std::size_t> indici;
    // Written as k + 1 < size, the test cannot wrap around on an empty vector; fewer than three
    // samples give no extremes.
    for (std::size_t k = 1; k + 1 < i.size(); ++k) {
        // The first sample after a flat stretch decides whether it was a top.
        std::size_t dopo = k + 1;
        // For 0, 2, 2, 1 dopo moves from 2 to 3, and 1 < 2 records index 1; for 0, 2, 2, 3 nothing
        // is recorded.
        while (dopo + 1 < i.size() && i[dopo] == i[k])
            ++dopo;
        const bool massimo = i[k] > i[k - 1] && i[dopo] < i[k];
        const bool minimo = i[k] < i[k - 1] && i[dopo] > i[k];
        if (massimo || minimo)
            indici.push_back(k);
        // The loop's own increment then lands on dopo, which skips the rest of the flat stretch;
        // without one, k is unchanged.
        k = dopo - 1;
    }
    return indici;
}

} // namespace modello
