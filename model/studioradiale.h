// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/riduzionerete.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A radial network after IEC 60909-0 from its feeder to its last fault point:
// the feeder Q, an optional two-winding transformer and up to six line or
// cable sections in series. Every fault point (the bus after the feeder or
// the transformer, and the end of each section) is worked out for the largest
// and the smallest currents of a three-phase bolted fault far from generators.
// Units as in model/riduzionerete.h.

namespace modello {

inline constexpr std::size_t sezioni_al_massimo = 6;

// One line or cable section. Its resistance is R_1 at 20 °C for the largest
// currents and at theta_e for the smallest.
struct Sezione {
    double R_1 = 0; // ohm/km at 20 °C
    double X_1 = 0; // ohm/km
    double lunghezza = 0; // km
    double theta_e = 20; // °C, the conductor's temperature at the end of the fault
    bool operator==(const Sezione &) const = default;
};

struct DatiStudio {
    double U_n = 0; // nominal voltage of the fault points
    double c_max = 1.1; // voltage factor of the largest currents, K_T's in both cases
    double c_min = 1.0; // voltage factor of the smallest currents
    double f = 50;
    ReteAMonte rete; // with S''kQ or I''kQ of the largest currents
    // S''kQmin or I''kQmin, of the kind rete.dato names; without it the feeder
    // gives the same impedance to both cases.
    std::optional<double> valore_min = std::nullopt;
    std::optional<Trasformatore> trasformatore = std::nullopt;
    std::vector<Sezione> sezioni = {};
    double T_k = 1; // s, duration of the fault for I_th
    double t_min = 0.02; // s, minimum time delay for the breaking current
    bool operator==(const DatiStudio &) const = default;
};

enum class Caso { massimo, minimo };

// The figures of one fault point in one case.
struct CorrentiDiGuasto {
    RiduzioneRete ramo; // the branch for the window: V_eff, f, R_k, L; and I''k
    double c = 0;
    double modulo_Z = 0; // |Z_k|, ohm
    double x_r = 0; // X_k / R_k
    double kappa = 0; // 1.02 + 0.98 e^(-3 R/X)
    double i_p = 0; // kappa sqrt(2) I''k, A
    double I_b = 0; // symmetrical breaking current: I''k, far from generators
    double m = 0; // heat effect of the DC component, for T_k
    double n = 1; // heat effect of the AC component: 1 far from generators
    double I_th = 0; // I''k sqrt(m + n), A
    double i_DC = 0; // sqrt(2) I''k e^(-2 pi f t_min R/X), A
    double I_b_asimmetrica = 0; // sqrt(I_b^2 + i_DC^2), A
    // The exact transient's largest |i| over the window, at the fault angle
    // that makes it largest.
    double picco_transitorio = 0; // A
    double angolo_peggiore_deg = 0;
};

struct PuntoDiGuasto {
    std::string nome; // "Morsetti del trasformatore", "Fine della sezione 2"
    std::size_t sezioni = 0; // sections between the bus and the point
    CorrentiDiGuasto massimo;
    CorrentiDiGuasto minimo;
    const CorrentiDiGuasto &caso(Caso c) const { return c == Caso::massimo ? massimo : minimo; }
};

struct StudioRadiale {
    std::vector<PuntoDiGuasto> punti; // the bus first, then the end of each section
    double T_k = 0;
    double t_min = 0;
};

// Every fault point in both cases. K_T takes c_max in both; the smallest
// currents take c_min, S''kQmin (or I''kQmin) where given and each section's
// resistance at theta_e. Throws DatoNonValido for the first datum out of
// range: the study's own (c_max, c_min, the minimum feeder datum, the number of
// sections, T_k, t_min) first, then those of riduci_a_un_ramo. Its work is
// bounded whatever the data: at most seven points, and the frequency, which
// sets the cells of the peak search, is at most 1000 Hz.
StudioRadiale studia_rete_radiale(const DatiStudio &dati);

// "massimo" or "minimo".
const char *nome_del_caso(Caso caso);

// The voltage factors of IEC 60909-0, table 1, for a nominal voltage.
struct FattoriDiTensione {
    double c_max = 0;
    double c_min = 0;
    const char *livello = ""; // "BT con tolleranza +6 %"
};
// The rows of the table that apply to U_n: two at low voltage (up to 1 kV,
// tolerance +6 % or +10 %), one above; all three when U_n is no voltage in
// range (not yet typed), so that the choice can still be offered.
std::vector<FattoriDiTensione> fattori_di_tensione(double U_n);

// The feeder's datum from its other form at U_nQ: S''kQ = sqrt(3) U_nQ I''kQ.
double potenza_da_corrente(double I_kQ, double U_nQ);
double corrente_da_potenza(double S_kQ, double U_nQ);
// The transformer's X/R from its losses and back, with z_T = u_kr/100 and
// r_T = P_krT/S_rT; empty where the other form does not exist (no losses, or
// losses that leave no reactance, or data that are no numbers).
std::optional<double> rapporto_da_perdite(double P_krT, double S_rT, double u_kr);
std::optional<double> perdite_da_rapporto(double x_r, double S_rT, double u_kr);

// The lines the box "Confronto con la IEC 60909" adds for a run whose branch
// came from one point and case of the study: where and which case, I_b and the
// DC component at t_min.
std::vector<std::string> righe_dal_calcolo_di_rete(const StudioRadiale &studio, std::size_t punto,
                                                   Caso caso);

} // namespace modello
