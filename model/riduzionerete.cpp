// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/riduzionerete.h"

#include <cmath>
#include <numbers>

namespace modello {

namespace {

const std::string maggiore_di_zero = "deve essere maggiore di zero.";
const std::string non_negativo = "deve essere maggiore o uguale a zero.";

void richiedi(bool vero, Dato dato, const char *simbolo, const std::string &motivo)
{
    if (!vero)
        throw DatoNonValido(dato, simbolo, motivo);
}

// R and X of an impedance of magnitude `Z` and ratio `x_r`, without
// overflowing in 1 + (X/R)^2 when the ratio is very large.
Impedenza da_modulo(double Z, double x_r)
{
    const double h = std::hypot(1.0, x_r);
    return {Z / h, Z * (x_r / h)};
}

Impedenza per(Impedenza z, double k)
{
    return {z.R * k, z.X * k};
}

bool finita_positiva(double v)
{
    return std::isfinite(v) && v > 0;
}

void controlla(const DatiRete &d)
{
    richiedi(d.U_n > 0, Dato::U_n, "U_n", maggiore_di_zero);
    richiedi(d.c > 0, Dato::c, "c", maggiore_di_zero);
    richiedi(d.f > 0, Dato::f, "f", maggiore_di_zero);

    const ReteAMonte &q = d.rete;
    richiedi(q.U_nQ > 0, Dato::U_nQ, "U_nQ", maggiore_di_zero);
    richiedi(q.c_Q > 0, Dato::c_Q, "c_Q", maggiore_di_zero);
    if (q.dato == DatoRete::S_kQ)
        richiedi(q.valore > 0, Dato::S_kQ, "S''kQ", maggiore_di_zero);
    else
        richiedi(q.valore > 0, Dato::I_kQ, "I''kQ", maggiore_di_zero);
    richiedi(q.x_r > 0, Dato::x_r_Q, "X_Q/R_Q", maggiore_di_zero);
    // Without a transformer nothing changes the voltage between Q and the fault.
    if (!d.trasformatore)
        richiedi(std::fabs(q.U_nQ - d.U_n) <= 1e-9 * d.U_n, Dato::U_nQ, "U_nQ",
                 "deve essere uguale a U_n: senza trasformatore la rete a monte è alla "
                 "tensione del guasto.");

    if (d.trasformatore) {
        const Trasformatore &t = *d.trasformatore;
        richiedi(t.S_rT > 0, Dato::S_rT, "S_rT", maggiore_di_zero);
        richiedi(t.u_kr > 0 && t.u_kr < 100, Dato::u_kr, "u_kr",
                 "deve essere maggiore di zero e minore di 100.");
        if (t.dato == DatoResistenza::P_krT) {
            richiedi(t.valore >= 0, Dato::P_krT, "P_krT", non_negativo);
            // P_krT / S_rT is u_Rr, which must leave room for a reactance.
            richiedi(t.valore / t.S_rT < t.u_kr / 100, Dato::P_krT, "P_krT",
                     "deve essere minore di u_kr·S_rT/100: la resistenza del trasformatore non "
                     "può raggiungere la sua impedenza.");
        } else {
            richiedi(t.valore > 0, Dato::x_r_T, "X_T/R_T", maggiore_di_zero);
        }
        richiedi(t.U_rTHV > 0, Dato::U_rTHV, "U_rTHV", maggiore_di_zero);
        richiedi(t.U_rTLV > 0, Dato::U_rTLV, "U_rTLV", maggiore_di_zero);
    }

    if (d.linea) {
        richiedi(d.linea->R_1 >= 0, Dato::R_1, "R'", non_negativo);
        richiedi(d.linea->X_1 >= 0, Dato::X_1, "X'", non_negativo);
        richiedi(d.linea->lunghezza >= 0, Dato::lunghezza, "lunghezza", non_negativo);
    }
}

} // namespace

DatoNonValido::DatoNonValido(Dato dato, const std::string &simbolo, const std::string &motivo)
    : std::invalid_argument(simbolo.empty() ? motivo : simbolo + " " + motivo)
    , quale(dato)
    , perche(motivo)
{ }

RiduzioneRete riduci_a_un_ramo(const DatiRete &d)
{
    controlla(d);
    const double sqrt3 = std::numbers::sqrt3;
    RiduzioneRete r;

    // Z_Q = c_Q U_nQ^2 / S''kQ = c_Q U_nQ / (sqrt(3) I''kQ), at Q.
    const ReteAMonte &q = d.rete;
    const double Z_Q = q.dato == DatoRete::S_kQ ? q.c_Q * q.U_nQ * q.U_nQ / q.valore
                                                : q.c_Q * q.U_nQ / (sqrt3 * q.valore);
    r.Z_Q = da_modulo(Z_Q, q.x_r);

    if (d.trasformatore) {
        const Trasformatore &t = *d.trasformatore;
        // Behind the transformer the network counts by the rated ratio squared.
        const double inverso_t_r = t.U_rTLV / t.U_rTHV;
        r.Z_Q = per(r.Z_Q, inverso_t_r * inverso_t_r);

        // Per unit of U_rTLV^2 / S_rT: z_T = u_kr / 100, r_T = P_krT / S_rT.
        const double z_T = t.u_kr / 100;
        const Impedenza pu = t.dato == DatoResistenza::P_krT
            ? Impedenza{t.valore / t.S_rT,
                        std::sqrt(z_T * z_T - (t.valore / t.S_rT) * (t.valore / t.S_rT))}
            : da_modulo(z_T, t.valore);
        r.x_T = pu.X;
        if (t.correzione_K_T)
            r.K_T = 0.95 * d.c / (1 + 0.6 * r.x_T);
        r.Z_T = per(pu, t.U_rTLV * t.U_rTLV / t.S_rT * r.K_T);
    }

    if (d.linea)
        r.Z_L = Impedenza{d.linea->R_1 * d.linea->lunghezza, d.linea->X_1 * d.linea->lunghezza};

    r.Z_k = r.Z_Q;
    for (const auto &z : {r.Z_T, r.Z_L}) {
        if (z) {
            r.Z_k.R += z->R;
            r.Z_k.X += z->X;
        }
    }
    r.V_eff = d.c * d.U_n / sqrt3;
    r.f = d.f;
    r.L = r.Z_k.X / (2 * std::numbers::pi * d.f);
    r.I_k = r.V_eff / std::hypot(r.Z_k.R, r.Z_k.X);

    for (const double v : {r.Z_k.R, r.Z_k.X, r.V_eff, r.L, r.I_k})
        richiedi(finita_positiva(v), Dato::insieme, "",
                 "I dati danno un ramo fuori dall'intervallo dei numeri rappresentabili.");
    return r;
}

} // namespace modello
