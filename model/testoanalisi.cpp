// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testoanalisi.h"

#include "model/testonumeri.h"

#include <cmath>

namespace modello {

const char *const accuratezza_iec60909
    = "Per ogni X/R da 1 a 50 a 50 Hz la i_p della IEC 60909 è entro lo 0.56 % del picco "
      "esatto all'angolo peggiore, ed entro lo 0.64 % del picco calcolato a quell'angolo.";

namespace {

std::string kA(double ampere)
{
    return formatta_due_decimali(ampere / 1000) + " kA";
}

// An angle with two decimals; one that rounds to zero is written "0.00".
std::string gradi(double angolo)
{
    return formatta_due_decimali(std::round(angolo * 100) == 0 ? 0.0 : angolo) + "°";
}

std::string percentuale_con_segno(double quota)
{
    const std::string cifre = formatta_due_decimali(quota * 100);
    return (cifre.front() == '-' ? "" : "+") + cifre + " %";
}

std::string riga_picchi(const std::string &inizio, const ConfrontoPicco &c)
{
    const std::string esatto = "picco esatto " + kA(std::fabs(c.esatto.valore));
    if (!std::isfinite(c.picco_eulero))
        return inizio + gradi(c.phi_guasto_deg)
            + ": picco di Eulero non calcolabile (i campioni non sono più numeri finiti), "
            + esatto;
    return inizio + gradi(c.phi_guasto_deg) + ": picco di Eulero " + kA(c.picco_eulero) + ", "
        + esatto + " (" + percentuale_con_segno(c.scarto_relativo) + ")";
}

const char *regime(RegimeDelPasso r)
{
    switch (r) {
    case RegimeDelPasso::stabile:
        return "(stabile)";
    case RegimeDelPasso::oscillante:
        return "(oscillante: la curva ha un'oscillazione numerica all'inizio)";
    case RegimeDelPasso::instabile:
        break;
    }
    return "(instabile: i risultati non sono attendibili)";
}

} // namespace

std::vector<std::string> righe_confronto_iec(const AnalisiGuasto &analisi, double f)
{
    std::vector<std::string> righe{
        "Impedenza del ramo |Z| = √(R² + X²): "
            + formatta_cifre_significative(analisi.modulo_impedenza, 4) + " Ω",
        "Costante di tempo L/R: " + formatta_due_decimali(analisi.costante_di_tempo * 1000) + " ms",
        "Rapporto del passo R·dt/L: " + formatta_decimali(analisi.rapporto_di_passo, 3) + " "
            + regime(analisi.regime),
        "",
    };
    if (analisi.iec) {
        righe.push_back("Corrente simmetrica iniziale I''k = V_eff/|Z|: " + kA(analisi.iec->I_k));
        righe.push_back("Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): "
                        + formatta_decimali(analisi.iec->kappa, 3));
        righe.push_back("Picco IEC 60909 i_p = κ·√2·I''k: " + kA(analisi.iec->i_p));
    } else {
        righe.push_back("IEC 60909: la norma non si applica con f = " + testo_breve(f)
                        + " Hz, perché vale per una sorgente alternata (f > 0): I''k, κ e i_p "
                          "non sono definiti.");
    }
    righe.push_back("");
    righe.push_back(riga_picchi("All'angolo di ", analisi.angolo_dato));
    righe.push_back(riga_picchi("Angolo più gravoso: ", analisi.angolo_peggiore));
    righe.push_back("");
    righe.push_back("V_eff è la tensione efficace della sorgente del ramo: per un guasto trifase "
                    "la tensione di fase c·Un/√3 (vedi la guida, «Guasto trifase franco»).");
    if (analisi.iec)
        righe.push_back(accuratezza_iec60909);
    return righe;
}

std::string nota_del_passo(double rapporto)
{
    switch (regime_del_passo(rapporto)) {
    case RegimeDelPasso::stabile:
        return {};
    case RegimeDelPasso::oscillante:
        return "R·dt/L = " + formatta_due_decimali(rapporto)
            + ": oscillazione numerica all'inizio della curva";
    case RegimeDelPasso::instabile:
        break;
    }
    return "R·dt/L = " + formatta_due_decimali(rapporto)
        + " ≥ 2: passo instabile, risultati non attendibili";
}

} // namespace modello
