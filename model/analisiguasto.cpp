// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/analisiguasto.h"

#include "model/correnteesatta.h"
#include "model/faultcurrent.h"
#include "model/integraledijoule.h"
#include "model/keyfigures.h"
#include "model/picchisugliangoli.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

ConfrontoPicco confronta(const FaultParameters &p, double phi_guasto_deg)
{
    ConfrontoPicco confronto;
    confronto.phi_guasto_deg = phi_guasto_deg;
    confronto.picco_eulero
        = corrente_di_picco(calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, phi_guasto_deg));
    confronto.esatto
        = picco_esatto(CorrenteEsatta(p.V_eff, p.f, p.R, p.L, phi_guasto_deg), durata_campioni());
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
    if (std::fabs(rapporto - 1) <= modello::tolleranza_passo_unitario)
        return RegimeDelPasso::un_passo;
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

AnalisiGuasto analizza_guasto(double V_eff, double f, double R, double L, double phi_guasto_deg)
{
    const FaultParameters p{V_eff, f, R, L, phi_guasto_deg};
    AnalisiGuasto analisi;
    analisi.parametri = p;
    // The model refuses the branch first, so that no figure is computed for it.
    analisi.angolo_dato = confronta(p, phi_guasto_deg);
    const double X = 2 * std::numbers::pi * f * L;
    analisi.modulo_impedenza = std::hypot(R, X);
    analisi.costante_di_tempo = L / R;
    analisi.rapporto_di_passo = rapporto_di_passo(R, L);
    analisi.regime = regime_del_passo(analisi.rapporto_di_passo);
    analisi.iec = picco_iec60909(V_eff, f, R, L);
    if (analisi.iec)
        analisi.termica = modello::corrente_termica_iec60909(*analisi.iec, f, T_end);
    analisi.angolo_peggiore
        = confronta(p, angolo_di_guasto_peggiore_deg(V_eff, f, R, L, durata_campioni()));

    const modello::PicchiSugliAngoli picchi = modello::picchi_di_eulero_sugli_angoli(p);
    if (std::isfinite(picchi.massimo)) {
        analisi.angolo_peggiore_eulero = confronta(p, picchi.angolo_del_massimo);
    } else {
        constexpr double nessun_valore = std::numeric_limits<double>::quiet_NaN();
        analisi.angolo_peggiore_eulero
            = {nessun_valore, nessun_valore, {nessun_valore, nessun_valore}, nessun_valore};
    }
    analisi.dispersione_sugli_angoli = (picchi.massimo - picchi.minimo) / picchi.massimo;

    analisi.joule_eulero
        = modello::integrale_di_joule(calcola_corrente_eulero(V_eff, f, R, L, phi_guasto_deg));
    analisi.joule_esatto = modello::integrale_di_joule_esatto(p, T_end);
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
