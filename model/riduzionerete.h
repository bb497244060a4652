// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace modello {

// A three-phase bolted fault far from generators, reduced to the one series
// branch of the window after IEC 60909-0: the upstream network, an optional
// transformer and an optional line, all in positive sequence and referred to
// the voltage of the fault. Voltages are line-to-line, in volts; powers in VA
// and W; impedances in ohms per phase.

// Which datum gives the upstream network's short-circuit level.
enum class DatoRete { S_kQ, I_kQ };
// Which datum gives the transformer's resistance.
enum class DatoResistenza { P_krT, x_r };

struct ReteAMonte {
    double U_nQ = 0; // nominal voltage at the connection point Q
    double c_Q = 1.1; // voltage factor at Q, for the impedance from S''kQ or I''kQ
    DatoRete dato = DatoRete::S_kQ;
    double valore = 0; // S''kQ in VA, or I''kQ in A
    double x_r = 10; // X_Q / R_Q
};

struct Trasformatore {
    double S_rT = 0; // rated power
    double u_kr = 0; // short-circuit voltage, per cent
    DatoResistenza dato = DatoResistenza::P_krT;
    double valore = 0; // load losses P_krT in W, or X_T / R_T
    double U_rTHV = 0; // rated voltage of the side towards the network
    double U_rTLV = 0; // rated voltage of the side towards the fault
    bool correzione_K_T = true;
};

struct Linea {
    double R_1 = 0; // ohm/km
    double X_1 = 0; // ohm/km
    double lunghezza = 0; // km
};

struct DatiRete {
    double U_n = 0; // nominal voltage at the fault
    double c = 1.1; // voltage factor of the fault, c_max in K_T too
    double f = 50;
    ReteAMonte rete;
    std::optional<Trasformatore> trasformatore = std::nullopt;
    std::optional<Linea> linea = std::nullopt;
};

struct Impedenza {
    double R = 0;
    double X = 0;
};

// The elements referred to the fault's voltage, their sum and the window's
// branch. Without a transformer K_T is 1 and x_T is 0.
struct RiduzioneRete {
    Impedenza Z_Q; // the network, divided by t_r squared behind a transformer
    std::optional<Impedenza> Z_T; // the transformer, times K_T when corrected
    double x_T = 0; // X_T / (U_rTLV^2 / S_rT), before the correction
    double K_T = 1;
    std::optional<Impedenza> Z_L;
    Impedenza Z_k; // R_k + j X_k, the sum
    double V_eff = 0; // c U_n / sqrt(3), V
    double f = 0;
    double L = 0; // X_k / (2 pi f), H
    double I_k = 0; // I''k = c U_n / (sqrt(3) |Z_k|), A
};

// The datum that a refusal is about; `insieme` when no single one is to blame.
enum class Dato {
    U_n,
    c,
    f,
    U_nQ,
    c_Q,
    S_kQ,
    I_kQ,
    x_r_Q,
    S_rT,
    u_kr,
    P_krT,
    x_r_T,
    U_rTHV,
    U_rTLV,
    R_1,
    X_1,
    lunghezza,
    insieme,
};

// A datum out of its range. `motivo` is an Italian predicate about it ("deve
// essere maggiore di zero."), so that a caller can name the datum its own way;
// what() names it by its symbol.
class DatoNonValido : public std::invalid_argument
{
public:
    DatoNonValido(Dato dato, const std::string &simbolo, const std::string &motivo);

    Dato dato() const { return quale; }
    const std::string &motivo() const { return perche; }

private:
    Dato quale;
    std::string perche;
};

// Throws DatoNonValido for the first datum out of range, in the order of the
// structures, and for data whose result is not a branch of positive, finite R and L.
RiduzioneRete riduci_a_un_ramo(const DatiRete &dati);

} // namespace modello
