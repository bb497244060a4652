// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace modello {

// A three-phase bolted fault far from generators, reduced to the one series
// branch of the window after IEC 60909-0: the upstream network, an optional
// transformer and lines in series, all in positive sequence and referred to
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
    bool operator==(const ReteAMonte &) const = default;
};

struct Trasformatore {
    double S_rT = 0; // rated power
    double u_kr = 0; // short-circuit voltage, per cent
    DatoResistenza dato = DatoResistenza::P_krT;
    double valore = 0; // load losses P_krT in W, or X_T / R_T
    double U_rTHV = 0; // rated voltage of the side towards the network
    double U_rTLV = 0; // rated voltage of the side towards the fault
    bool correzione_K_T = true;
    bool operator==(const Trasformatore &) const = default;
};

// A line or cable. Its resistance is taken at `temperatura`:
// R = [1 + 0.004/K (temperatura - 20 °C)] R_1 lunghezza, as IEC 60909-0 does for
// copper and aluminium conductors heated by the fault.
struct Linea {
    double R_1 = 0; // ohm/km at 20 °C
    double X_1 = 0; // ohm/km
    double lunghezza = 0; // km
    double temperatura = 20; // °C
};

struct DatiRete {
    double U_n = 0; // nominal voltage at the fault
    // Voltage factor of the case: c_max for the largest currents, c_min for the smallest.
    double c = 1.1;
    // The factor for the largest currents at the fault's voltage. K_T takes it
    // whatever the case (IEC 60909-0, 6.3.3), so that a minimum case keeps the
    // transformer's corrected impedance.
    double c_max = 1.1;
    double f = 50;
    ReteAMonte rete;
    std::optional<Trasformatore> trasformatore = std::nullopt;
    // In series from the transformer (or Q) to the fault.
    std::vector<Linea> linee = {};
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
    std::vector<Impedenza> Z_L; // each line's, at its temperature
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
    c_max,
    c_min,
    f,
    U_nQ,
    c_Q,
    S_kQ,
    I_kQ,
    S_kQ_min,
    I_kQ_min,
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
    temperatura,
    sezioni, // how many lines
    T_k,
    t_min,
    insieme,
};

// A datum out of its range. `motivo` is an Italian predicate about it ("deve
// essere tra 0.8 e 1.2."), so that a caller can name the datum its own way;
// what() names it by its symbol, and a line's datum by its line too.
class DatoNonValido : public std::invalid_argument
{
public:
    DatoNonValido(Dato dato, const std::string &simbolo, const std::string &motivo);
    // A datum of the line `linea` (from 1), named "R' della sezione 2".
    DatoNonValido(Dato dato, std::size_t linea, const std::string &simbolo,
                  const std::string &motivo);

    Dato dato() const { return quale; }
    // The line the datum belongs to, from 1; 0 for the other data.
    std::size_t linea() const { return numero_linea; }
    const std::string &motivo() const { return perche; }

private:
    Dato quale;
    std::size_t numero_linea = 0;
    std::string perche;
};

// Throws DatoNonValido, with the datum's range as its reason, unless `valore`
// lies within the range allowed for `dato` (every datum but u_kr and P_krT,
// whose bounds are checked with the transformer, and `insieme`); `linea` as
// in DatoNonValido.
void controlla_intervallo(Dato dato, double valore, const std::string &simbolo,
                          std::size_t linea = 0);

// How far U_n may lie from U_rTLV, and U_nQ from U_rTHV, as a share of the
// transformer's rated voltage: rated voltages of 420 V on a 400 V network, or
// taps of a few per cent, are usual; a fault voltage on the other side of the
// transformer is a datum typed on the wrong side.
inline constexpr double scarto_tensioni_ammesso = 0.1;

// Throws DatoNonValido for the first datum out of range (a c above c_max
// among them), in the order of the structures, then for voltages that
// disagree (U_n and U_nQ without a transformer, U_rTHV with U_nQ and U_n with
// U_rTLV beyond scarto_tensioni_ammesso). Every range is bounded, so that any
// data accepted give a branch of positive, finite R and L; the result is
// checked all the same.
RiduzioneRete riduci_a_un_ramo(const DatiRete &dati);

} // namespace modello
