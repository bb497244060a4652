// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/studioradiale.h"

#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "model/correntetermica.h"
#include "model/testonumeri.h"
#include "model/piccoesatto.h"

#include <cmath>
#include <numbers>

namespace modello {

namespace {

// Computes the largest and smallest fault currents at each point of a radial network, from the
// transformer's terminals or Q to the end of the last section. The study's own data are checked
// first, then the whole network is reduced once per case as a check, and only then is each point
// computed from the sections before it. Each point and case becomes a separate set of network
// data, reduced to one branch from which the currents follow. The remaining functions convert
// between equivalent data, suggest voltage factors and word a result as text.
void controlla_dati_dello_studio(const DatiStudio &d)
{
    controlla_intervallo(Dato::c_max, d.c_max, "c_max");
    controlla_intervallo(Dato::c_min, d.c_min, "c_min");
    if (!(d.c_min <= d.c_max))
        throw DatoNonValido(Dato::c_min, "c_min", "deve essere minore o uguale a c_max.");
    if (d.valore_min) {
        // The minimum level is the same quantity as the maximum one, power or current, so the
        // refusal must name the matching datum.
        const bool potenza = d.rete.dato == DatoRete::S_kQ;
        const Dato dato = potenza ? Dato::S_kQ_min : Dato::I_kQ_min;
        const char *simbolo = potenza ? "S''kQmin" : "I''kQmin";
        controlla_intervallo(dato, *d.valore_min, simbolo);
        // Compared only once the largest is known to be a number.
        if (std::isfinite(d.rete.valore) && !(*d.valore_min <= d.rete.valore))
            throw DatoNonValido(dato, simbolo,
                                potenza ? "deve essere minore o uguale a S''kQ."
                                        : "deve essere minore o uguale a I''kQ.");
    }
    controlla_intervallo(Dato::sezioni, static_cast<double>(d.sezioni.size()),
                         "Il numero di sezioni");
    // T_k and t_min are not part of DatiRete, so the reduction could not refuse them.
    controlla_intervallo(Dato::T_k, d.T_k, "T_k");
    controlla_intervallo(Dato::t_min, d.t_min, "t_min");
}

// Precondition: sezioni is at most d.sezioni.size(), since the loop indexes without a check.
DatiRete dati_del_punto(const DatiStudio &d, std::size_t sezioni, Caso caso)
{
    DatiRete r;
    r.U_n = d.U_n;
    r.c = caso == Caso::massimo ? d.c_max : d.c_min;
    // The same in both cases, so that K_T, and with it the transformer's impedance, does not
    // change between them.
    r.c_max = d.c_max;
    r.f = d.f;
    r.rete = d.rete;
    // A lower short-circuit level means a larger network impedance; without one, both cases share
    // the same level.
    if (caso == Caso::minimo && d.valore_min)
        r.rete.valore = *d.valore_min;
    r.trasformatore = d.trasformatore;
    for (std::size_t k = 0; k < sezioni; ++k) {
        const Sezione &s = d.sezioni[k];
        // The maximum case takes the conductors cold. In the minimum case a theta_e of 70 °C
        // multiplies the resistance by 1 + 0.004 · 50 = 1.2.
        r.linee.push_back({.R_1 = s.R_1,
                           .X_1 = s.X_1,
                           .lunghezza = s.lunghezza,
                           .temperatura = caso == Caso::massimo ? 20.0 : s.theta_e});
    }
    return r;
}

CorrentiDiGuasto correnti(const DatiRete &dati, double T_k, double t_min)
{
    CorrentiDiGuasto c;
    // The reduction throws unless R and X are positive and finite, so the ratios below divide by
    // neither zero nor NaN.
    c.ramo = riduci_a_un_ramo(dati);
    c.c = dati.c;
    const RiduzioneRete &r = c.ramo;
    const double R = r.Z_k.R;
    const double X = r.Z_k.X;
    c.modulo_Z = std::hypot(R, X);
    c.x_r = X / R;
    // With R/X = 0.1, kappa is 1.02 + 0.98 · 0.741 = 1.746 and i_p is about 2.47 I''k.
    c.kappa = 1.02 + 0.98 * std::exp(-3 * R / X);
    c.i_p = c.kappa * std::numbers::sqrt2 * r.I_k;
    c.I_b = r.I_k;
    c.m = fattore_m_iec60909(c.kappa, r.f, T_k);
    c.I_th = r.I_k * std::sqrt(c.m + c.n);
    // The exponent equals -t_min R/L. At 50 Hz, with t_min = 0.02 s and R/X = 0.1, i_DC is about
    // 0.75 I''k and the asymmetrical current about 1.25 I''k.
    c.i_DC = std::numbers::sqrt2 * r.I_k * std::exp(-2 * std::numbers::pi * r.f * t_min * R / X);
    c.I_b_asimmetrica = std::hypot(c.I_b, c.i_DC);
    const double t_ultimo = durata_campioni();
    FaultParameters ramo{.V_eff = r.V_eff, .f = r.f, .R = R, .L = r.L};
    // The worst angle is found first and then set on the branch, so that the peak is the one at
    // that angle; both searches use the same time span.
    c.angolo_peggiore_deg = angolo_di_guasto_peggiore_deg(ramo, t_ultimo);
    ramo.phi_guasto_deg = c.angolo_peggiore_deg;
    // The peak may be negative, hence the absolute value.
    c.picco_transitorio = std::fabs(picco_esatto(CorrenteEsatta(ramo), t_ultimo).valore);
    return c;
}

std::string nome_del_punto(std::size_t sezioni, bool trasformatore)
{
    if (sezioni > 0)
        return "Fine della sezione " + std::to_string(sezioni);
    return trasformatore ? "Morsetti del trasformatore" : "Punto di connessione Q";
}

std::string kA(double ampere)
{
    return formatta_due_decimali(ampere / 1000) + " kA";
}

} // namespace

StudioRadiale studia_rete_radiale(const DatiStudio &dati)
{
    controlla_dati_dello_studio(dati);
    // The whole network first, so that a refusal names the first datum out of
    // range in the order of the data, whichever point it would reach first.
    riduci_a_un_ramo(dati_del_punto(dati, dati.sezioni.size(), Caso::massimo));
    // Needed besides the maximum case, which replaces each theta_e with 20 °C and would not notice
    // one out of range.
    riduci_a_un_ramo(dati_del_punto(dati, dati.sezioni.size(), Caso::minimo));

    StudioRadiale studio;
    studio.T_k = dati.T_k;
    studio.t_min = dati.t_min;
    // The bound is inclusive: two sections give three points, and with no sections there is still
    // the starting point.
    for (std::size_t k = 0; k <= dati.sezioni.size(); ++k) {
        PuntoDiGuasto punto;
        punto.nome = nome_del_punto(k, dati.trasformatore.has_value());
        punto.sezioni = k;
        punto.massimo = correnti(dati_del_punto(dati, k, Caso::massimo), dati.T_k, dati.t_min);
        punto.minimo = correnti(dati_del_punto(dati, k, Caso::minimo), dati.T_k, dati.t_min);
        studio.punti.push_back(punto);
    }
    return studio;
}

const char *nome_del_caso(Caso caso)
{
    return caso == Caso::massimo ? "massimo" : "minimo";
}

std::vector<FattoriDiTensione> fattori_di_tensione(double U_n)
{
    const FattoriDiTensione bassa_6{1.05, 0.95, "BT con tolleranza +6 %"};
    const FattoriDiTensione bassa_10{1.10, 0.90, "BT con tolleranza +10 %"};
    const FattoriDiTensione oltre{1.10, 1.00, "MT e AT, oltre 1 kV"};
    // Outside the range, or for NaN, every choice is offered; 400 V gives the two low-voltage ones
    // and 20 kV only the last.
    if (!(U_n >= 100 && U_n <= 1e6))
        return {bassa_6, bassa_10, oltre};
    if (U_n <= 1000)
        return {bassa_6, bassa_10};
    return {oltre};
}

double potenza_da_corrente(double I_kQ, double U_nQ)
{
    // 10 kA at 20 kV gives about 346 MVA; corrente_da_potenza is the inverse at the same voltage.
    return std::numbers::sqrt3 * U_nQ * I_kQ;
}

double corrente_da_potenza(double S_kQ, double U_nQ)
{
    return S_kQ / (std::numbers::sqrt3 * U_nQ);
}

std::optional<double> rapporto_da_perdite(double P_krT, double S_rT, double u_kr)
{
    const double r_T = P_krT / S_rT;
    const double z_T = u_kr / 100;
    // With 10 kW, 1 MVA and 6 %, r_T is 0.01, z_T 0.06 and the ratio about 5.92. Losses too high
    // for u_kr make the root NaN and zero losses make the ratio infinite; both give an empty
    // result.
    const double x_r = std::sqrt(z_T * z_T - r_T * r_T) / r_T;
    if (!std::isfinite(x_r) || !(x_r > 0))
        return std::nullopt;
    return x_r;
}

std::optional<double> perdite_da_rapporto(double x_r, double S_rT, double u_kr)
{
    // Inverse of rapporto_da_perdite: a ratio of 5.92 with 1 MVA and 6 % gives back about 10 kW.
    const double P_krT = u_kr / 100 / std::hypot(1.0, x_r) * S_rT;
    if (!std::isfinite(P_krT) || !(P_krT > 0))
        return std::nullopt;
    return P_krT;
}

std::vector<std::string> righe_dal_calcolo_di_rete(const StudioRadiale &studio, std::size_t punto,
                                                   Caso caso)
{
    // at() throws std::out_of_range for an index beyond the last point.
    const PuntoDiGuasto &p = studio.punti.at(punto);
    const CorrentiDiGuasto &c = p.caso(caso);
    return {
        std::string("Dal calcolo di rete: ") + p.nome + ", caso " + nome_del_caso(caso)
            + " (c = " + testo_breve(c.c) + ")",
        "Corrente di interruzione simmetrica I_b = I''k (lontano dai generatori): " + kA(c.I_b),
        "Componente continua a t_min = " + testo_breve(studio.t_min * 1000) + " ms: i_DC = "
            + kA(c.i_DC) + ", corrente di interruzione asimmetrica " + kA(c.I_b_asimmetrica),
    };
}

} // namespace modello
