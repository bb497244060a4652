// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/riduzionerete.h"

#include <cmath>
#include <numbers>

namespace modello {

namespace {

const std::string non_negativo = "deve essere maggiore o uguale a zero.";

void richiedi(bool vero, Dato dato, const char *simbolo, const std::string &motivo)
{
    if (!vero)
        throw DatoNonValido(dato, simbolo, motivo);
}

// The closed range of a datum, in the model's units, and how a refusal words it.
struct Intervallo {
    double minimo;
    double massimo;
    const char *motivo;
};

// Wide enough for any network IEC 60909 covers, narrow enough that no
// combination of data overflows, rounds to zero or makes the peak search of
// the transient long (the frequency sets how many cells it walks).
Intervallo intervallo_di(Dato dato)
{
    switch (dato) {
    case Dato::U_n:
    case Dato::U_nQ:
    case Dato::U_rTHV:
    case Dato::U_rTLV:
        return {100, 1e6, "deve essere tra 100 V e 1000 kV."};
    case Dato::c:
    case Dato::c_max:
    case Dato::c_min:
    case Dato::c_Q:
        return {0.8, 1.2, "deve essere tra 0.8 e 1.2."};
    case Dato::f:
        return {10, 1000, "deve essere tra 10 e 1000 Hz."};
    case Dato::S_kQ:
    case Dato::S_kQ_min:
        return {1e3, 1e12, "deve essere tra 1 kVA e 1000000 MVA."};
    case Dato::I_kQ:
    case Dato::I_kQ_min:
        return {1, 1e6, "deve essere tra 1 A e 1000 kA."};
    case Dato::x_r_Q:
    case Dato::x_r_T:
        return {1e-3, 1e3, "deve essere tra 0.001 e 1000."};
    case Dato::S_rT:
        return {1e3, 1e10, "deve essere tra 1 kVA e 10000 MVA."};
    case Dato::R_1:
    case Dato::X_1:
        return {0, 1e3, "deve essere tra 0 e 1000 Ohm/km."};
    case Dato::lunghezza:
        return {0, 1e3, "deve essere tra 0 e 1000 km."};
    case Dato::temperatura:
        return {20, 400, "deve essere tra 20 e 400 °C."};
    case Dato::sezioni:
        return {0, 6, "deve essere tra 0 e 6."};
    case Dato::T_k:
        return {1e-3, 10, "deve essere tra 0.001 e 10 s."};
    case Dato::t_min:
        return {0, 10, "deve essere tra 0 e 10 s."};
    case Dato::u_kr:
    case Dato::P_krT:
    case Dato::insieme:
        break;
    }
    return {-HUGE_VAL, HUGE_VAL, ""};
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

// |a - b| within `scarto` of b, for b in its range.
bool vicine(double a, double b, double scarto)
{
    return std::fabs(a - b) <= scarto * b;
}

std::string simbolo_di_linea(const char *simbolo, std::size_t numero)
{
    return std::string(simbolo) + " della sezione " + std::to_string(numero);
}

void controlla(const DatiRete &d)
{
    controlla_intervallo(Dato::U_n, d.U_n, "U_n");
    controlla_intervallo(Dato::c, d.c, "c");
    controlla_intervallo(Dato::c_max, d.c_max, "c_max");
    richiedi(d.c <= d.c_max, Dato::c, "c", "deve essere minore o uguale a c_max.");
    controlla_intervallo(Dato::f, d.f, "f");

    const ReteAMonte &q = d.rete;
    controlla_intervallo(Dato::U_nQ, q.U_nQ, "U_nQ");
    controlla_intervallo(Dato::c_Q, q.c_Q, "c_Q");
    if (q.dato == DatoRete::S_kQ)
        controlla_intervallo(Dato::S_kQ, q.valore, "S''kQ");
    else
        controlla_intervallo(Dato::I_kQ, q.valore, "I''kQ");
    controlla_intervallo(Dato::x_r_Q, q.x_r, "X_Q/R_Q");

    if (d.trasformatore) {
        const Trasformatore &t = *d.trasformatore;
        controlla_intervallo(Dato::S_rT, t.S_rT, "S_rT");
        richiedi(t.u_kr > 0 && t.u_kr < 100, Dato::u_kr, "u_kr",
                 "deve essere maggiore di zero e minore di 100.");
        if (t.dato == DatoResistenza::P_krT) {
            richiedi(t.valore >= 0, Dato::P_krT, "P_krT", non_negativo);
            // P_krT / S_rT is u_Rr, which must leave room for a reactance.
            richiedi(t.valore / t.S_rT < t.u_kr / 100, Dato::P_krT, "P_krT",
                     "deve essere minore di u_kr·S_rT/100: la resistenza del trasformatore non "
                     "può raggiungere la sua impedenza.");
        } else {
            controlla_intervallo(Dato::x_r_T, t.valore, "X_T/R_T");
        }
        controlla_intervallo(Dato::U_rTHV, t.U_rTHV, "U_rTHV");
        controlla_intervallo(Dato::U_rTLV, t.U_rTLV, "U_rTLV");
    }

    controlla_intervallo(Dato::sezioni, static_cast<double>(d.linee.size()),
                         "Il numero di sezioni");
    for (std::size_t k = 0; k < d.linee.size(); ++k) {
        const Linea &linea = d.linee[k];
        const std::size_t n = k + 1;
        controlla_intervallo(Dato::R_1, linea.R_1, simbolo_di_linea("R'", n), n);
        controlla_intervallo(Dato::X_1, linea.X_1, simbolo_di_linea("X'", n), n);
        controlla_intervallo(Dato::lunghezza, linea.lunghezza, simbolo_di_linea("La lunghezza", n),
                             n);
        controlla_intervallo(Dato::temperatura, linea.temperatura,
                             simbolo_di_linea("La temperatura", n), n);
    }

    // Every voltage is in range now, so the comparisons cannot overflow.
    if (!d.trasformatore) {
        // Without a transformer nothing changes the voltage between Q and the fault.
        richiedi(vicine(q.U_nQ, d.U_n, 1e-9), Dato::U_nQ, "U_nQ",
                 "deve essere uguale a U_n: senza trasformatore la rete a monte è alla "
                 "tensione del guasto.");
    } else {
        const Trasformatore &t = *d.trasformatore;
        richiedi(vicine(t.U_rTHV, q.U_nQ, scarto_tensioni_ammesso), Dato::U_rTHV, "U_rTHV",
                 "deve essere entro il 10 % di U_nQ: è la tensione del lato verso la rete a "
                 "monte.");
        richiedi(vicine(d.U_n, t.U_rTLV, scarto_tensioni_ammesso), Dato::U_n, "U_n",
                 "deve essere entro il 10 % di U_rTLV: il guasto è sul lato del trasformatore "
                 "verso il guasto.");
    }
}

} // namespace

DatoNonValido::DatoNonValido(Dato dato, const std::string &simbolo, const std::string &motivo)
    : std::invalid_argument(simbolo.empty() ? motivo : simbolo + " " + motivo)
    , quale(dato)
    , perche(motivo)
{ }

DatoNonValido::DatoNonValido(Dato dato, std::size_t linea, const std::string &simbolo,
                             const std::string &motivo)
    : DatoNonValido(dato, simbolo, motivo)
{
    numero_linea = linea;
}

void controlla_intervallo(Dato dato, double valore, const std::string &simbolo, std::size_t linea)
{
    const Intervallo intervallo = intervallo_di(dato);
    // Written so that NaN is out of every range.
    if (!(valore >= intervallo.minimo && valore <= intervallo.massimo))
        throw DatoNonValido(dato, linea, simbolo, intervallo.motivo);
}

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
        // c_max, never the case's own c: a minimum case has the same K_T.
        if (t.correzione_K_T)
            r.K_T = 0.95 * d.c_max / (1 + 0.6 * r.x_T);
        r.Z_T = per(pu, t.U_rTLV * t.U_rTLV / t.S_rT * r.K_T);
    }

    r.Z_k = r.Z_Q;
    if (r.Z_T) {
        r.Z_k.R += r.Z_T->R;
        r.Z_k.X += r.Z_T->X;
    }
    for (const Linea &linea : d.linee) {
        const double riscaldamento = 1 + 0.004 * (linea.temperatura - 20);
        const Impedenza z{linea.R_1 * riscaldamento * linea.lunghezza, linea.X_1 * linea.lunghezza};
        r.Z_L.push_back(z);
        r.Z_k.R += z.R;
        r.Z_k.X += z.X;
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
