// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testoanalisi.h"

#include "model/correnteeulero.h"
#include "model/guadagnodelpasso.h"
#include "model/testonumeri.h"
#include "model/testostudio.h"

#include <cmath>
#include <optional>

namespace modello {

// Turns the figures of a finished fault analysis into Italian text and computes no electrical
// quantity itself, only scaling units, dropping signs and rounding. The box's lines are built top
// to bottom in one vector, so the order of the pushes is the order on screen. The small helpers
// fix the unit and decimals of each kind of number, and the chart note is built separately from
// the step ratio alone.
const char *const accuratezza_iec60909
    = "Per ogni X/R da 1 a 50 a 50 Hz la i_p della IEC 60909 è entro lo 0.56 % del picco "
      "esatto all'angolo peggiore, ed entro lo 0.64 % del picco calcolato a quell'angolo.";

namespace {

// Where a figure stops being written with fixed decimals.
constexpr double milione = 1e6;
// A spread of the peak over the angles up to this is "the same peak".
constexpr double stesso_picco = 1e-4;

// A figure with `decimali` decimals, from a million up in exponent form with
// four significant digits; none where it is not a finite number.
std::optional<std::string> cifra(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return std::nullopt;
    if (std::fabs(valore) >= milione)
        return formatta_cifre_significative(valore, 4);
    return formatta_decimali(valore, decimali);
}

// "fino al" a share below a million as a percentage rounded up to hundredths,
// so that it holds; "allo" before a zero.
std::string fino_al(double quota)
{
    const std::string cifre = formatta_decimali(std::ceil(quota * 1e4 * (1 + 1e-12)) / 100, 2);
    return (cifre.front() == '0' ? "fino allo " : "fino al ") + cifre + " %";
}

std::string kA(double ampere, const char *altrimenti)
{
    if (const auto testo = cifra(ampere / 1000, 2))
        return *testo + " kA";
    return altrimenti;
}

// An integral of i^2 dt in kA^2 s with four significant digits.
std::optional<std::string> kA2s(double ampere2_secondi)
{
    if (!std::isfinite(ampere2_secondi))
        return std::nullopt;
    return formatta_cifre_significative(ampere2_secondi / 1e6, 4) + " kA²s";
}

const char *const fuori_scala = "non calcolabile (supera il massimo rappresentabile)";

// An angle with two decimals; one that rounds to zero is written "0.00".
std::string gradi(double angolo)
{
    const std::optional<std::string> testo = cifra(std::round(angolo * 100) == 0 ? 0.0 : angolo, 2);
    return testo ? *testo + "°" : fuori_scala;
}

std::optional<std::string> percentuale_con_segno(double quota)
{
    const std::optional<std::string> cifre = cifra(quota * 100, 2);
    if (!cifre)
        return std::nullopt;
    return (cifre->front() == '-' ? "" : "+") + *cifre + " %";
}

const char *const campioni_non_finiti = "non calcolabile (i campioni non sono più numeri finiti)";

// Why an exact figure is missing: a window of too many periods, or values
// beyond the range of a double.
const char *perche_manca_l_esatto(double f)
{
    if (!picco_calcolabile(f, durata_campioni()))
        return "non calcolato (i 99.95 ms dei campioni contengono più di 1000 periodi)";
    return fuori_scala;
}

std::string riga_picchi(const std::string &inizio, const ConfrontoPicco &c, double f)
{
    std::string riga = inizio + gradi(c.phi_guasto_deg) + ": picco di Eulero "
        + kA(c.picco_eulero, campioni_non_finiti) + ", picco esatto "
        + kA(std::fabs(c.esatto.valore), perche_manca_l_esatto(f));
    if (!std::isfinite(c.picco_eulero) || !std::isfinite(c.esatto.valore))
        return riga;
    if (c.esatto.valore == 0)
        return riga + " (scarto non definito: il picco esatto è nullo)";
    return riga + " (" + percentuale_con_segno(c.scarto_relativo).value_or("scarto fuori scala")
        + ")";
}

// The zigzag of 1 < R dt / L < 2: its factor per step, how long it lasts, and
// what it can do to the peak.
std::string oscillazione(const FaultParameters &p, double x, const std::string &scritto)
{
    // R dt / L - 1 with the decimals of R dt / L as written, so that the two agree.
    const std::size_t punto = scritto.find('.');
    const int decimali
        = punto == std::string::npos ? 0 : static_cast<int>(scritto.size() - punto - 1);
    const double fattore = x - 1;
    std::string testo = "oscillazione numerica: lo zig-zag cambia segno a ogni passo e si riduce a "
        + formatta_decimali(fattore, decimali) + " volte";
    const double passi = std::ceil(std::log(0.01) / std::log(fattore));
    const auto ultimo = static_cast<double>(N_steps - 1);
    if (passi <= ultimo) {
        testo += ", sotto l'1 % dopo " + formatta_decimali(passi, 0)
            + (passi == 1 ? " passo (" : " passi (") + formatta_due_decimali(passi * dt * 1000)
            + " ms)";
    } else {
        testo += ", e all'ultimo campione (99.95 ms) ne resta il "
            + formatta_cifre_significative(std::pow(fattore, ultimo) * 100, 3) + " %";
    }
    const double scarto = scarto_massimo_del_picco(p);
    if (scarto < milione)
        return testo + "; il picco può superare quello vero " + fino_al(scarto);
    return testo + "; il picco non è attendibile";
}

// The step's regime in words, for the note and the box alike; empty below 1.
std::string regime_in_parole(const FaultParameters &p, bool anche_stabile)
{
    const double x = rapporto_di_passo(p.R, p.L);
    if (!std::isfinite(x))
        return "R·dt/L oltre il massimo rappresentabile: passo instabile, risultati non "
               "attendibili";
    const std::string scritto = testo_del_rapporto(x);
    const std::string inizio = "R·dt/L = " + scritto;
    switch (regime_del_passo(x)) {
    case RegimeDelPasso::stabile:
        return anche_stabile
            ? inizio + ": stabile, la parte unidirezionale si smorza senza oscillare"
            : std::string();
    case RegimeDelPasso::un_passo:
        return inizio
            + ": la parte unidirezionale si annulla in un passo, senza oscillazione numerica";
    case RegimeDelPasso::oscillante:
        return inizio + ": " + oscillazione(p, x, scritto);
    case RegimeDelPasso::instabile:
        break;
    }
    return inizio + " ≥ 2: passo instabile, risultati non attendibili";
}

std::string ingressi(const FaultParameters &p)
{
    return "Ultimo calcolo riuscito: V_eff = " + testo_breve(p.V_eff)
        + " V, f = " + testo_breve(p.f) + " Hz, R = " + testo_breve(p.R)
        + " Ω, L = " + testo_breve(p.L) + " H, phi_g = " + testo_breve(p.phi_guasto_deg) + "°";
}

// The standard's three figures, or why there are none.
void righe_della_norma(const AnalisiGuasto &analisi, std::vector<std::string> &righe)
{
    const double f = analisi.parametri.f;
    if (!analisi.iec) {
        if (f > 0)
            righe.push_back("IEC 60909: la norma non dà cifre per questo ramo: la reattanza "
                            "X = 2πf·L supera il massimo rappresentabile.");
        else
            righe.push_back("IEC 60909: la norma non si applica con f = " + testo_breve(f)
                            + " Hz, perché vale per una sorgente alternata (f > 0): I''k, κ e "
                              "i_p non sono definiti.");
        return;
    }
    righe.push_back("Corrente simmetrica iniziale I''k = V_eff/|Z|: "
                    + kA(analisi.iec->I_k, fuori_scala));
    righe.push_back("Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): "
                    + formatta_decimali(analisi.iec->kappa, 3));
    righe.push_back("Picco IEC 60909 i_p = κ·√2·I''k: " + kA(analisi.iec->i_p, fuori_scala));
}

// I_th of the standard beside the Joule integrals of the run.
void righe_termiche(const AnalisiGuasto &analisi, std::vector<std::string> &righe)
{
    if (analisi.termica) {
        const CorrenteTermica &t = *analisi.termica;
        righe.push_back("Corrente termica IEC 60909 per T_k = " + testo_breve(t.T_k)
                        + " s: I_th = I''k·√(m + n) = " + kA(t.I_th, fuori_scala)
                        + " (m = " + formatta_decimali(t.m, 3)
                        + ", n = 1 lontano dai generatori), I_th²·T_k = "
                        + kA2s(t.integrale).value_or(fuori_scala));
    }
    const ConfrontoPicco &dato = analisi.angolo_dato;
    // Finite samples whose squares overflow, or samples that overflowed.
    const char *const perche_manca_eulero
        = std::isfinite(dato.picco_eulero) ? fuori_scala : campioni_non_finiti;
    righe.push_back(
        "Integrale di Joule ∫i²·dt dei 100 ms simulati, all'angolo di " + gradi(dato.phi_guasto_deg)
        + ": Eulero " + kA2s(analisi.joule_eulero).value_or(perche_manca_eulero)
        + ", soluzione esatta "
        + kA2s(analisi.joule_esatto).value_or(perche_manca_l_esatto(analisi.parametri.f)));
}

// The typed angle and the worst angles of the model and of the exact current.
void righe_degli_angoli(const AnalisiGuasto &analisi, std::vector<std::string> &righe)
{
    const double f = analisi.parametri.f;
    righe.push_back(riga_picchi("All'angolo di ", analisi.angolo_dato, f));
    const ConfrontoPicco &eulero = analisi.angolo_peggiore_eulero;
    if (std::isnan(eulero.phi_guasto_deg))
        righe.push_back(std::string("Angolo più gravoso per Eulero: ") + campioni_non_finiti);
    else if (eulero.picco_eulero == 0)
        righe.push_back(
            "Angolo più gravoso per Eulero: nessuno, la corrente è nulla a ogni angolo");
    else if (analisi.dispersione_sugli_angoli <= stesso_picco)
        righe.push_back("Angolo più gravoso per Eulero: nessuno, ogni angolo dà lo stesso picco "
                        "di Eulero entro lo 0.01 % ("
                        + kA(eulero.picco_eulero, campioni_non_finiti) + ")");
    else
        righe.push_back(riga_picchi("Angolo più gravoso per Eulero: ", eulero, f));
    const char *const esatta = "Angolo più gravoso per la soluzione esatta: ";
    if (analisi.angolo_peggiore.esatto.valore == 0)
        righe.push_back(std::string(esatta) + "nessuno, la corrente è nulla a ogni angolo");
    else
        righe.push_back(riga_picchi(esatta, analisi.angolo_peggiore, f));
}

} // namespace

std::vector<std::string> righe_confronto_iec(const AnalisiGuasto &analisi)
{
    const FaultParameters &p = analisi.parametri;
    std::vector<std::string> righe{ingressi(p)};
    if (p.f < 0)
        righe.push_back("Con f < 0 la sorgente V_eff·√2·sin(2πf·t + φ) è quella di f = "
                        + testo_breve(-p.f)
                        + " Hz all'angolo 180° − φ = " + gradi(180 - p.phi_guasto_deg)
                        + ": i picchi e gli integrali sono quelli di quel calcolo.");
    righe.push_back("");
    righe.push_back("Impedenza del ramo |Z| = √(R² + X²): "
                    + (std::isfinite(analisi.modulo_impedenza)
                           ? formatta_cifre_significative(analisi.modulo_impedenza, 4) + " Ω"
                           : fuori_scala));
    const std::optional<std::string> costante = cifra(analisi.costante_di_tempo * 1000, 2);
    righe.push_back("Costante di tempo L/R: " + (costante ? *costante + " ms" : fuori_scala));
    righe.push_back("Rapporto del passo " + regime_in_parole(p, true));
    righe.push_back("");
    righe_della_norma(analisi, righe);
    righe.push_back("");
    righe_degli_angoli(analisi, righe);
    righe.push_back("");
    righe_termiche(analisi, righe);
    righe.push_back("");
    righe.push_back("V_eff è la tensione efficace della sorgente del ramo: per un guasto trifase "
                    "la tensione di fase c·Un/√3 (vedi la guida, «Guasto trifase franco»).");
    if (analisi.iec)
        righe.push_back(accuratezza_iec60909);
    return righe;
}

std::string nota_del_passo(const FaultParameters &p)
{
    return regime_in_parole(p, false);
}

} // namespace modello
